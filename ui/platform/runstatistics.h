// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures for performance measurements, printed to standard error when the program ends and the
// environment variable BINAERPULSAR_STATISTICS is set: the orbit ticks handled, the time between
// the first and the last of them, and when the scene was first painted.

#include <QElapsedTimer>
#include <QObject>

class RunStatistics : public QObject {
 public:
  // Watches `scene` for its first paint.
  explicit RunStatistics(QObject& scene);
  ~RunStatistics() override;

  static bool Wanted();

  // An orbit tick has been drawn.
  void CountTick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QElapsedTimer clock_;
  long ticks_ = 0;
  qint64 firstTickNs_ = 0;
  qint64 lastTickNs_ = 0;
  qint64 firstPaintEpochMs_ = 0;
};
