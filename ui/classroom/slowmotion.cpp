// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/slowmotion.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTimer>

namespace {

const QString SlowMotionKey = QStringLiteral("Ansicht/Zeitlupe");

bool Remembers() { return !QCoreApplication::organizationName().isEmpty(); }

}  // namespace

SlowMotion::SlowMotion(QTimer& orbitTimer) : timer_(orbitTimer), normalInterval_(orbitTimer.interval()) {}

void SlowMotion::SetOn(bool on) {
  on_ = on;
  Apply();
  if (Remembers()) QSettings().setValue(SlowMotionKey, on_);
}

void SlowMotion::RestoreRemembered() {
  if (!Remembers()) return;
  on_ = QSettings().value(SlowMotionKey, false).toBool();
  Apply();
}

void SlowMotion::Apply() {
  const int interval = on_ ? Slowdown * normalInterval_ : normalInterval_;
  // Setting the interval of a running timer starts it anew; an unchanged one keeps its phase.
  if (timer_.interval() != interval) timer_.setInterval(interval);
}
