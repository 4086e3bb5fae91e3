#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "readouts.h"

namespace {

// Switches the environment's number format the way a user's settings change would, and tells
// the readouts so, as the window layer does on the system's announcement.
class NumberFormat {
 public:
  explicit NumberFormat(const char* locale) { Use(locale); }
  ~NumberFormat() { Use("C"); }
  static void Use(const char* locale) {
    setenv("LC_ALL", locale, 1);
    RefreshDecimalSeparator();
  }
};

std::string EccentricityAt(int position) {
  SimulationState state;
  SetEccentricityPercent(state, position);
  return EccentricityText(state);
}

TEST(EccentricityText, AllPositionsUnderGermanSettings) {
  NumberFormat german("de_DE.UTF-8");
  ASSERT_EQ(DecimalSeparator(), ",") << "the German locale must be installed (locale-gen de_DE.UTF-8)";
  for (int position = 0; position <= 70; ++position) {
    std::string expected = "0";
    if (position > 0) {
      expected = "0," + std::to_string(position / 10) + std::to_string(position % 10);
      if (expected.back() == '0') expected.pop_back();
    }
    EXPECT_EQ(EccentricityAt(position), expected) << "position " << position;
  }
}

TEST(EccentricityText, EndsAndMiddleInBothNumberFormats) {
  struct Case {
    const char* locale;
    int position;
    const char* text;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", 0, "0"},  {"de_DE.UTF-8", 10, "0,1"}, {"de_DE.UTF-8", 35, "0,35"},
      {"de_DE.UTF-8", 62, "0,62"}, {"de_DE.UTF-8", 70, "0,7"},
      {"C", 0, "0"},            {"C", 10, "0.1"},           {"C", 35, "0.35"},
      {"C", 62, "0.62"},        {"C", 70, "0.7"},
  };
  for (const Case& c : cases) {
    NumberFormat format(c.locale);
    EXPECT_EQ(EccentricityAt(c.position), c.text) << c.locale << " position " << c.position;
  }
}

TEST(EccentricityText, FollowsAChangeOfTheNumberFormatWhileRunning) {
  NumberFormat format("C");
  EXPECT_EQ(EccentricityAt(62), "0.62");
  NumberFormat::Use("de_DE.UTF-8");
  EXPECT_EQ(EccentricityAt(62), "0,62");
  NumberFormat::Use("C");
  EXPECT_EQ(EccentricityAt(62), "0.62");
}

TEST(EccentricityText, UnknownLocaleFallsBackToThePoint) {
  NumberFormat format("xx_NOWHERE.UTF-8");
  EXPECT_EQ(EccentricityAt(62), "0.62");
}

TEST(PeriastronText, IsThePositionShiftedBy180Degrees) {
  for (int position = -180; position <= 180; ++position) {
    SimulationState state;
    SetPeriastronDegrees(state, position);
    EXPECT_EQ(PeriastronText(state), std::to_string(position + 180) + "\u00B0") << position;
  }
  SimulationState startUp;
  SetPeriastronDegrees(startUp, -1);
  EXPECT_EQ(PeriastronText(startUp), "179°");
}

TEST(InclinationText, IsThePlainPosition) {
  EXPECT_EQ(InclinationText(-90), "-90");
  EXPECT_EQ(InclinationText(0), "0");
  EXPECT_EQ(InclinationText(45), "45");
  EXPECT_EQ(InclinationText(90), "90");
}

}  // namespace
