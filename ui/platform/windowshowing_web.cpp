// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/windowshowing.h"

#include <QWidget>

// The page is the window: the title bar that Qt would draw in it only takes room, and the browser
// has its own.
void ShowMainWindow(QWidget& window) {
  window.setWindowFlag(Qt::FramelessWindowHint);
  window.showMaximized();
}
