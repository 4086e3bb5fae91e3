// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/dialogfocusreturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

DialogFocusReturn::DialogFocusReturn(QWidget& window) : window_(&window) { qApp->installEventFilter(this); }

bool DialogFocusReturn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && qobject_cast<QDialog*>(watched)) {
    // Once the dialog is gone: a question closes before the dialog it was asked from.
    QTimer::singleShot(0, this, [this] {
      if (window_ && window_->isVisible() && !QApplication::activeModalWidget() &&
          QApplication::activeWindow() != window_) {
        window_->activateWindow();
      }
    });
  }
  return false;
}
