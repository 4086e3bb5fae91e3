// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/decimalseparator.h"

#include <langinfo.h>
#include <locale.h>

// Asks a temporary numeric locale for its radix character.
std::string EnvironmentDecimalSeparator() {
  locale_t environment = newlocale(LC_NUMERIC_MASK, "", locale_t{});
  if (environment == locale_t{}) return ".";
  // Copied into a string because the returned pointer may not outlive the locale.
  std::string separator = nl_langinfo_l(RADIXCHAR, environment);
  freelocale(environment);
  return separator.empty() ? "." : separator;
}
