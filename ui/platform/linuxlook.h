// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look of the program on Linux, taken where no Debian lies beneath it (Windows, the browser): the
// faces of the layout, which travel inside the program, for every kind of widget, and Qt's Fusion
// style in its own colours. A school's Windows and a browser have other fonts, and Wine maps the
// missing ones to a serif face. On Linux it does nothing. Call it once the application exists and
// before any widget is made.

void TakeLinuxLook();
