// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The faces the controls' font asks for, in order.

#include <QStringList>

// "MS Sans Serif" where the system has it (Windows), then the sans-serif faces closest to it in
// width, which the Windows program also carries. Elsewhere it is never there, and asking for it
// first would cost every font look-up a miss.
QStringList ControlFaces();
