// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <windows.h>

#include "ui/platform/decimalseparator.h"

namespace {

// Changes the user's decimal separator as the regional settings do, and puts it back at the end.
class UserDecimalSeparator : public testing::Test {
 protected:
  void SetUp() override { ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 4), 0); }
  void TearDown() override { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_); }

 private:
  wchar_t saved_[4] = {};
};

TEST_F(UserDecimalSeparator, FollowsTheRegionalSettings) {
  struct Case {
    const wchar_t* setting;
    const char* separator;
  };
  const Case cases[] = {
      {L",", ","},
      {L".", "."},
      {L"\u066B", "\u066B"},  // the Arabic decimal separator, two bytes in UTF-8
      {L",", ","},            // read afresh each time, as after a change while running
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.setting));
    EXPECT_EQ(EnvironmentDecimalSeparator(), c.separator);
  }
}

}  // namespace
