// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/decimalseparator.h"

#include <windows.h>

// Windows keeps the number format in the user's regional settings, not in the environment.
std::string EnvironmentDecimalSeparator() {
  wchar_t separator[4] = {};  // at most three characters and the terminator
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) <= 1) return ".";
  char utf8[16] = {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, separator, -1, utf8, sizeof utf8, nullptr, nullptr);
  return length > 1 ? std::string(utf8, length - 1) : ".";
}
