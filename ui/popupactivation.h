// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps screen readers from hearing the main window activated anew whenever a popup menu opens.
//
// When a popup takes the keyboard, Qt 6.4 tells AT-SPI that the window it came from was
// activated, and Orca 43 speaks the window's title ("Binär-Pulsar PSR 1913+16 Rahmen") over the
// menu. The window is told of it by a focus-out event that does nothing else for a widget window,
// so dropping that event leaves only the menu to be heard. Escape back from the menu then speaks
// the control that had the focus once, after the window's title as its context.

class QWidget;

// For the top-level `window`; works once the window is shown, and ends with it.
void QuietenPopupActivation(QWidget* window);
