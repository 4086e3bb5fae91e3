// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changes the decimal separator that the program reads, as a user changing the number format would:
// on Linux the locale the environment names, on Windows the user's regional settings.

// ',' for the German number format, '.' for the point.
void SetDecimalSeparator(char separator);
