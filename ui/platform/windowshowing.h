// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window first comes up: maximised on a desktop, filling the page in the browser.

class QWidget;

void ShowMainWindow(QWidget& window);
