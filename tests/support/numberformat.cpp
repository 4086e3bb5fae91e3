// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/numberformat.h"

#include <cstdlib>

// Overwrites LC_ALL for this process: ',' selects de_DE.UTF-8, anything else C.
void SetDecimalSeparator(char separator) { setenv("LC_ALL", separator == ',' ? "de_DE.UTF-8" : "C", 1); }
