// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the zoom goes below 100 % to fit the window's content into the room it has. On a desktop
// it never does: a small screen scrolls the content, whose pixels stay those of the layout. In the
// browser the page is all there is, on a tablet turned either way, and the content shrinks with it.

#include <QSize>

// The factor below 1 by which `content` shrinks to show whole in `room`; 1 where it need not, and
// always on a desktop.
double ShrinkingFactor(QSize content, QSize room);
