// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures for performance measurements, printed to standard error when the program ends and the
// environment variable BINAERPULSAR_STATISTICS is set: the orbit ticks handled, the time between
// the first and the last of them, and when the scene was first painted.

#include <QElapsedTimer>
#include <QObject>

class TForm1;

class RunStatistics : public QObject {
 public:
  explicit RunStatistics(TForm1& form);
  ~RunStatistics() override;

  static bool Wanted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QElapsedTimer clock_;
  long ticks_ = 0;
  qint64 firstTickNs_ = 0;
  qint64 lastTickNs_ = 0;
  qint64 firstPaintEpochMs_ = 0;
};
