// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/displaycheck.h"

// A Windows session always has its desktop and a page in the browser its own screen: neither
// platform plugin can miss its display.
DisplayCheck::DisplayCheck(int, const char* const*) {}

void DisplayCheck::Release() {}
