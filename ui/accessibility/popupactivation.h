// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps screen readers from hearing the main window activated anew when a popup menu opens and
// when it closes.
//
// When a popup takes the keyboard, and again when it gives it back, Qt 6.4 tells AT-SPI that the
// window was activated, and Orca 43 speaks the window's title ("Binär-Pulsar PSR 1913+16 Rahmen")
// over the menu, and once more after the control that gets the focus back. The window learns of
// both from focus events that do nothing else for a widget window (but for Tab and Shift+Tab into
// it), so dropping them leaves the menu and the control to be heard, each once.

class QWidget;

// For the top-level `window`; works once the window is shown, and ends with it.
void QuietenPopupActivation(QWidget* window);
