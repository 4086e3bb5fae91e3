// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/numberformat.h"

#include <windows.h>

// Writes the separator, zero-terminated, into the user's regional settings, where it outlasts the
// process.
void SetDecimalSeparator(char separator) {
  const wchar_t setting[] = {static_cast<wchar_t>(separator), L'\0'};
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, setting);
}
