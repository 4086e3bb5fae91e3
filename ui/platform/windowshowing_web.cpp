// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/windowshowing.h"

#include <QWidget>

// The page is the window: the title bar that Qt would draw in it only takes room, and the browser
// has its own.
void ShowMainWindow(QWidget& window) {
  QWidget* const focused = window.focusWidget();
  window.setWindowFlag(Qt::FramelessWindowHint);
  window.showMaximized();
  // The browser's window is active before its controls are shown, and Qt then gives the focus to the
  // first control that is, not to the one that had it.
  if (focused) focused->setFocus(Qt::ActiveWindowFocusReason);
}
