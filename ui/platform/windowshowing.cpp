// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/windowshowing.h"

#include <QWidget>

// Shows the window maximised, whatever size it had before.
void ShowMainWindow(QWidget& window) { window.showMaximized(); }
