// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/displaycheck.h"

// A Windows session always has its desktop, and the windows platform plugin cannot miss it.
DisplayCheck::DisplayCheck(int, const char* const*) {}

void DisplayCheck::Release() {}
