// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sim/readouts.h"

namespace {

// Only the eccentricity is set, since the text is meant to depend on nothing else in the state.
std::string EccentricityAt(int position, std::string_view decimalSeparator) {
  SimulationState state;
  SetEccentricityPercent(state, position);
  return EccentricityText(state, decimalSeparator);
}

TEST(EccentricityText, AllPositionsWithTheGermanComma) {
  for (int position = 0; position <= 70; ++position) {
    std::string expected = "0";
    if (position > 0) {
      // Two digits are written first, then a final zero is dropped: 7 gives "0,07" and 70 gives
      // "0,70", then "0,7". One removal is enough, because position 0 is handled apart.
      expected = "0," + std::to_string(position / 10) + std::to_string(position % 10);
      if (expected.back() == '0') expected.pop_back();
    }
    EXPECT_EQ(EccentricityAt(position, ","), expected) << "position " << position;
  }
}

// Written-out texts check the result without the string building used in the test above.
TEST(EccentricityText, EndsAndMiddleWithEachSeparator) {
  struct Case {
    const char* separator;
    int position;
    const char* text;
  };
  const Case cases[] = {
      {",", 0, "0"},     {",", 10, "0,1"}, {",", 35, "0,35"}, {",", 62, "0,62"},
      {",", 70, "0,7"},  {".", 0, "0"},    {".", 10, "0.1"},  {".", 35, "0.35"},
      {".", 62, "0.62"}, {".", 70, "0.7"}, {"٫", 62, "0٫62"},  // a separator of more than one byte (Arabic)
  };
  for (const Case& c : cases)
    EXPECT_EQ(EccentricityAt(c.position, c.separator), c.text) << c.separator << " position " << c.position;
}

TEST(PeriastronText, IsThePositionShiftedBy180Degrees) {
  // The ends read 0° and 360°, so the text is not reduced to one turn although both mean the same
  // direction.
  for (int position = -180; position <= 180; ++position) {
    SimulationState state;
    SetPeriastronDegrees(state, position);
    EXPECT_EQ(PeriastronText(state), std::to_string(position + 180) + "\u00B0") << position;
  }
  SimulationState startUp;
  SetPeriastronDegrees(startUp, -1);
  EXPECT_EQ(PeriastronText(startUp), "179°");
}

// The measurements take the inclination from the model, not from the scroll bar.
TEST(InclinationDegrees, GivesBackEveryPosition) {
  // The model keeps the angle in radians, so the way back must land on the whole degree despite
  // rounding, on both sides of zero.
  for (int position = -90; position <= 90; ++position) {
    SimulationState state;
    SetInclinationDegrees(state, position);
    EXPECT_EQ(InclinationDegrees(state), position);
  }
}

// Unlike the periastron, this text has neither an offset nor a degree sign, and negative positions
// keep their minus.
TEST(InclinationText, IsThePlainPosition) {
  EXPECT_EQ(InclinationText(-90), "-90");
  EXPECT_EQ(InclinationText(0), "0");
  EXPECT_EQ(InclinationText(45), "45");
  EXPECT_EQ(InclinationText(90), "90");
}

}  // namespace
