// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/slowmotion.h"

#include <QTimer>

#include "ui/classroom/rememberedchoices.h"
#include "ui/widgets/zoomedlength.h"

namespace {

const QString SlowMotionKey = QStringLiteral("Ansicht/Zeitlupe");
constexpr int SignPixels = 11;  // the window's font size at 100 %

}  // namespace

SlowMotionSign::SlowMotionSign(QWidget& parent, QRect place)
    : QLabel(QStringLiteral("Zeitlupe: Die Bahn läuft viermal langsamer."), &parent), place_(place) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  SetScale(1);
  hide();
}

void SlowMotionSign::SetScale(double factor) {
  QFont font = this->font();
  font.setPixelSize(ZoomedLength(SignPixels, factor));
  setFont(font);
  const QPoint corner(ZoomedLength(place_.left(), factor), ZoomedLength(place_.top(), factor));
  const QSize size(ZoomedLength(place_.width(), factor), ZoomedLength(place_.height(), factor));
  // Text does not grow exactly in proportion: room for all of it.
  setGeometry(QRect(corner, size.expandedTo(sizeHint())));
}

SlowMotion::SlowMotion(QTimer& orbitTimer, RememberedChoices* remembered, QWidget* sign)
    : timer_(orbitTimer), remembered_(remembered), sign_(sign), normalInterval_(orbitTimer.interval()) {}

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
  if (sign_) sign_->setVisible(on_);
}
