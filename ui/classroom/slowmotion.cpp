// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/slowmotion.h"

#include <QTimer>

#include "ui/classroom/rememberedchoices.h"

namespace {

const QString SlowMotionKey = QStringLiteral("Ansicht/Zeitlupe");

}  // namespace

SlowMotion::SlowMotion(QTimer& orbitTimer, RememberedChoices* remembered)
    : timer_(orbitTimer), remembered_(remembered), normalInterval_(orbitTimer.interval()) {}

void SlowMotion::SetOn(bool on) {
  on_ = on;
  Apply();
  if (remembered_) remembered_->KeepFlag(SlowMotionKey, on_);
}

void SlowMotion::RestoreRemembered() {
  if (!remembered_) return;
  on_ = remembered_->Flag(SlowMotionKey);
  Apply();
}

void SlowMotion::Apply() {
  const int interval = on_ ? Slowdown * normalInterval_ : normalInterval_;
  // Setting the interval of a running timer starts it anew; an unchanged one keeps its phase.
  if (timer_.interval() != interval) timer_.setInterval(interval);
}
