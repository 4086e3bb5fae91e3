// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/keyboardaccess.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <utility>

KeyboardAccess::KeyboardAccess(QWidget& window, const std::vector<QWidget*>& controls,
                               std::vector<ButtonPair> pairs, CoveringPage page)
    : window_(window), pairs_(std::move(pairs)), page_(page) {
  for (QWidget* control : controls) control->installEventFilter(this);
  // Keys arrive at the window itself while no control has the focus.
  window.installEventFilter(this);
  page.page->installEventFilter(this);
  if (page.reading) SetReading(page.reading);
}

void KeyboardAccess::SetReading(QWidget* reading) {
  page_.reading = reading;
  reading->installEventFilter(this);
}

namespace {

bool IsEditable(const QWidget* widget) {
  const auto* box = qobject_cast<const QLineEdit*>(widget);
  return box && !box->isReadOnly();
}

}  // namespace

QPushButton* KeyboardAccess::PartnerOf(QObject* button) const {
  for (const auto& [one, other] : pairs_) {
    if (button == one) return other;
    if (button == other) return one;
  }
  return nullptr;
}

void KeyboardAccess::SettleFocus() {
  if (!heir_) return;
  // Someone has put the focus elsewhere in the meantime: that stands.
  if (window_.focusWidget()) {
    heir_ = nullptr;
    return;
  }
  if (heir_->isVisible() && heir_->isEnabled()) {
    heir_->setFocus(Qt::OtherFocusReason);
    heir_ = nullptr;
  }
}

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Hide:
      // Only a control hidden by a handler counts, not one that goes with the minimised window.
      if (!static_cast<QWidget*>(watched)->isHidden()) break;
      if (watched == page_.page) {
        page_.opener->setFocus(Qt::OtherFocusReason);
      } else if (QPushButton* partner = PartnerOf(watched); partner && window_.focusWidget() == watched) {
        // Qt would pass the focus on to the next control in the tab order, where one more key
        // press would act unseen. The focus rests on no control until the partner can take it.
        static_cast<QWidget*>(watched)->clearFocus();
        heir_ = partner;
      }
      break;
    case QEvent::Show:
      if (watched == page_.page) page_.closer->setFocus(Qt::OtherFocusReason);
      break;
    case QEvent::KeyPress:
      return HandleKey(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event));
    case QEvent::Wheel:
      if (auto* bar = qobject_cast<QScrollBar*>(watched))
        return HandleWheel(bar, *static_cast<QWheelEvent*>(event));
      break;
    default:
      break;
  }
  return false;
}

bool KeyboardAccess::HandleKey(QWidget* receiver, const QKeyEvent& key) {
  if (page_.page->isVisible()) {
    switch (key.key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab: {
        QWidget* const next = page_.reading && receiver == page_.closer ? page_.reading : page_.closer;
        next->setFocus(key.key() == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
      }
      case Qt::Key_Escape:
        if (!key.isAutoRepeat()) page_.closer->click();
        return true;
      default:
        break;
    }
  }
  // A box that takes typing has Escape first; what it leaves comes back here from the window.
  if (key.key() == Qt::Key_Escape && window_.isFullScreen() && !IsEditable(receiver)) {
    window_.setWindowState(window_.windowState() & ~Qt::WindowFullScreen);
    return true;
  }
  if (auto* button = qobject_cast<QPushButton*>(receiver);
      button && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
    // Like Space, a held key presses the button once.
    if (!key.isAutoRepeat()) button->click();
    return true;
  }
  // With or without Ctrl or the keypad: Qt would turn some of these round.
  if (auto* bar = qobject_cast<QScrollBar*>(receiver)) return HandleScrollBarKey(bar, key.key());
  return false;
}

bool KeyboardAccess::HandleScrollBarKey(QScrollBar* bar, int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
      return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return true;
    // Not the bar's page step: a click in the trough still moves it by one.
    case Qt::Key_PageUp:
      bar->setValue(bar->value() - PageKeyStep);
      return true;
    case Qt::Key_PageDown:
      bar->setValue(bar->value() + PageKeyStep);
      return true;
    case Qt::Key_Home:
      bar->triggerAction(QAbstractSlider::SliderToMinimum);
      return true;
    case Qt::Key_End:
      bar->triggerAction(QAbstractSlider::SliderToMaximum);
      return true;
    default:
      return false;
  }
}

bool KeyboardAccess::HandleWheel(QScrollBar* bar, const QWheelEvent& wheel) {
  constexpr int EighthsPerStep = 120;  // one notch of a common wheel
  if (bar != wheelBar_) {
    wheelBar_ = bar;
    wheelEighths_ = 0;
  }
  const QPoint turn = wheel.angleDelta();
  wheelEighths_ += turn.y() != 0 ? turn.y() : turn.x();
  // Turning the wheel away from the user (up) lowers the value.
  for (; wheelEighths_ >= EighthsPerStep; wheelEighths_ -= EighthsPerStep)
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  for (; wheelEighths_ <= -EighthsPerStep; wheelEighths_ += EighthsPerStep)
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  return true;
}
