// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/runstatistics.h"

#include <QDateTime>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <utility>

// Times ticks on a clock started at construction, catches the scene's first paint through an event
// filter and prints the figures on destruction. Whatever measurementsKept reads must therefore
// outlive this object.
RunStatistics::RunStatistics(QObject& scene, std::function<long()> measurementsKept)
    : measurementsKept_(std::move(measurementsKept)) {
  clock_.start();
  scene.installEventFilter(this);
}

void RunStatistics::CountTick() {
  lastTickNs_ = clock_.nsecsElapsed();
  if (ticks_++ == 0) firstTickNs_ = lastTickNs_;
}

RunStatistics::~RunStatistics() {
  const double seconds = (lastTickNs_ - firstTickNs_) / 1e9;
  // The rate counts the gaps between ticks: 101 ticks in one second give 100. Fewer than two ticks
  // print 0 instead of dividing by zero.
  std::fprintf(
      stderr,
      "ticks %ld\nticks-seconds %.3f\nticks-per-second %.2f\nfirst-paint-epoch-ms %lld\nmeasurements %ld\n",
      ticks_, seconds, ticks_ > 1 ? (ticks_ - 1) / seconds : 0.0, static_cast<long long>(firstPaintEpochMs_),
      measurementsKept_());
}

bool RunStatistics::Wanted() { return std::getenv("BINAERPULSAR_STATISTICS") != nullptr; }

bool RunStatistics::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint && firstPaintEpochMs_ == 0)
    firstPaintEpochMs_ = QDateTime::currentMSecsSinceEpoch();
  return false;
}
