// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/platform/decimalseparator.h"

namespace {

TEST(EnvironmentDecimalSeparator, FollowsTheLocaleTheEnvironmentNames) {
  struct Case {
    const char* locale;
    const char* separator;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", ","},
      {"C", "."},
      {"xx_NOWHERE.UTF-8", "."},  // not installed
      {"de_DE.UTF-8", ","},       // read afresh each time, as after a change while running
  };
  for (const Case& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(EnvironmentDecimalSeparator(), c.separator)
        << c.locale << " (the German locale must be installed: locale-gen de_DE.UTF-8)";
  }
}

}  // namespace
