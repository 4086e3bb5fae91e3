// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/focusmark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "ui/widgets/zoomedlength.h"

// Keeps one overlay on whichever control of its window has the focus, driven by
// QApplication::focusChanged. Follow moves the overlay and its event filter to the new control,
// and eventFilter then tracks that control's moves, resizes and hiding. paintEvent fills two
// nested rings, using the widths that SetScale sets.
FocusMark::FocusMark(QWidget* window) : QWidget(window), window_(window) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

void FocusMark::SetScale(double factor) {
  // At least one pixel, or a small zoom would round a ring away: 1 × 0.4 gives 0.
  outerWidth_ = std::max(1, ZoomedLength(OuterWidth, factor));
  innerWidth_ = std::max(1, ZoomedLength(InnerWidth, factor));
  update();
}

void FocusMark::Follow(QWidget* focused) {
  if (control_) control_->removeEventFilter(this);
  control_ = focused && focused != window_ && focused->window() == window_ ? focused : nullptr;
  if (!control_) {
    hide();
    return;
  }
  // A sibling above the control, so that the control's own painting stays as it is.
  setParent(control_->parentWidget());
  // A widget's geometry is relative to its parent, so this must follow the change of parent, which
  // also hides the mark until show().
  setGeometry(control_->geometry());
  raise();
  show();
  control_->installEventFilter(this);
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        setGeometry(control_->geometry());
        break;
      case QEvent::Hide:
        hide();
        break;
      default:
        break;
    }
  }
  return false;
}

void FocusMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect ring = rect();
  // At 100 % a 20 × 20 control leaves 16 × 16 inside the yellow ring.
  const QRect inside = ring.adjusted(outerWidth_, outerWidth_, -outerWidth_, -outerWidth_);
  const QRegion outer = QRegion(ring) - QRegion(inside);
  const QRegion inner =
      QRegion(inside) - QRegion(inside.adjusted(innerWidth_, innerWidth_, -innerWidth_, -innerWidth_));
  for (const QRect& part : outer) painter.fillRect(part, QColor(0xFF, 0xFF, 0x00));
  for (const QRect& part : inner) painter.fillRect(part, Qt::black);
}
