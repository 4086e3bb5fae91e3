// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures for performance measurements, printed to standard error when the program ends and the
// environment variable BINAERPULSAR_STATISTICS is set: the orbit ticks handled, the time between
// the first and the last of them, when the scene was first painted, and how many rows of
// measurements the chart keeps at the end.

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class RunStatistics : public QObject {
 public:
  // Watches `scene` for its first paint; `measurementsKept` is asked at the end.
  RunStatistics(QObject& scene, std::function<long()> measurementsKept);
  ~RunStatistics() override;

  static bool Wanted();

  // An orbit tick has been drawn.
  void CountTick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<long()> measurementsKept_;
  QElapsedTimer clock_;
  long ticks_ = 0;
  qint64 firstTickNs_ = 0;
  qint64 lastTickNs_ = 0;
  qint64 firstPaintEpochMs_ = 0;
};
