// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "sim/nearest.h"

// Checks the arithmetic that takes a model point to a scene pixel: incline it, turn it by the view
// turn, then divide by a depth factor around the centre (250, 250). Point cases go through both
// ProjectPoint and ViewProjection, while frame cases go through TurnFrameCorners and
// ApplyPerspective, where the turned corners are whole numbers before the perspective. The
// DoublesFirst tests hold the faster paths to the plain long double results, so that speed never
// changes a pixel. GoogleTest finds this printer by argument-dependent lookup, which is why it
// stands outside the unnamed namespace.
void PrintTo(const ScenePixel& pixel, std::ostream* out) { *out << "(" << pixel.x << ", " << pixel.y << ")"; }

namespace {

// The nearest double to a quarter turn, not the exact angle, so its cosine is a tiny number
// instead of 0. Rounding to whole pixels has to absorb that remainder.
constexpr double Turned = static_cast<double>(HalfPi);

// ViewTurn is written straight into the state, which leaves FrameCornersView as it was. A test
// that reads the turned corners must call TurnFrameCorners itself.
SimulationState AtAngles(int inclinationDegrees, double viewTurn) {
  SimulationState state;
  InitSimulation(state, 62, -1);
  SetInclinationDegrees(state, inclinationDegrees);
  state.ViewTurn = viewTurn;
  return state;
}

struct PointCase {
  int inclinationDegrees;
  double viewTurn;
  double x, y, z;
  ScenePixel expected;
};

// Lives in the same namespace as PointCase so that GoogleTest finds it. The expected pixel is left
// out because a failing EXPECT_EQ prints it anyway.
void PrintTo(const PointCase& c, std::ostream* out) {
  *out << c.inclinationDegrees << "°, view turn " << c.viewTurn << ", (" << c.x << ", " << c.y << ", " << c.z
       << ")";
}

class ProjectPointTest : public testing::TestWithParam<PointCase> {};

TEST_P(ProjectPointTest, LandsOnThePixel) {
  const PointCase& c = GetParam();
  const SimulationState state = AtAngles(c.inclinationDegrees, c.viewTurn);
  // The free function and the projection object must agree on every case, so callers can use
  // either without a pixel moving.
  EXPECT_EQ(ProjectPoint(state, c.x, c.y, c.z), c.expected);
  EXPECT_EQ(ViewProjection(state).Project(c.x, c.y, c.z), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Inclination45, ProjectPointTest,
                         testing::Values(PointCase{45, 0, 100, 0, 0, {350, 250}},
                                         PointCase{45, 0, -100, 0, 0, {150, 250}},
                                         PointCase{45, 0, 0, 100, 0, {250, 182}},
                                         PointCase{45, 0, 0, -100, 0, {250, 323}},
                                         PointCase{45, 0, 60, 80, 0, {308, 195}},
                                         // Not the frame's (443, 87): A and B stay real here.
                                         PointCase{45, 0, 210, 250, 0, {443, 88}}));

// After a quarter turn the inclined depth runs sideways and x becomes the depth. For (60, 80) the
// inclined value is 56.57, so the column offset is -57 and the depth 60. The factor is 1.03, and
// 57 / 1.03 = 55.34 gives column 195.
INSTANTIATE_TEST_SUITE_P(Inclination45Turned, ProjectPointTest,
                         testing::Values(PointCase{45, Turned, 100, 0, 0, {250, 250}},
                                         PointCase{45, Turned, 0, 100, 0, {179, 179}},
                                         PointCase{45, Turned, 60, 80, 0, {195, 195}}));

// Rounding A first would give column 181.
INSTANTIATE_TEST_SUITE_P(PartlyTurned, ProjectPointTest,
                         testing::Values(PointCase{
                             45, static_cast<double>(Pi / 6), -100, -60, 0, {182, 294}}));

// The origin has no offset to turn or divide, so it must land on the centre at all these angles,
// negative and odd ones included.
INSTANTIATE_TEST_SUITE_P(OriginAtEveryAngle, ProjectPointTest,
                         testing::Values(PointCase{0, 0, 0, 0, 0, {250, 250}},
                                         PointCase{90, 0, 0, 0, 0, {250, 250}},
                                         PointCase{-90, Turned, 0, 0, 0, {250, 250}},
                                         PointCase{-37, -0.0314, 0, 0, 0, {250, 250}},
                                         PointCase{12, 3.0, 0, 0, 0, {250, 250}}));

// At inclination 0 the y coordinate adds no height, so each row stays 250 and y acts as depth
// alone. For (50, 80) the factor is 1 + 80 / 2000 = 1.04, and 50 / 1.04 = 48.08 gives column 298.
INSTANTIATE_TEST_SUITE_P(EdgeOn, ProjectPointTest,
                         testing::Values(PointCase{0, 0, 50, 80, 0, {298, 250}},
                                         // H is rounded before the division, halves to even.
                                         PointCase{0, 0, 0.4, 0, 0, {250, 250}},
                                         PointCase{0, 0, 0.5, 0, 0, {250, 250}},
                                         PointCase{0, 0, 0.6, 0, 0, {251, 250}},
                                         PointCase{0, 0, 1.5, 0, 0, {252, 250}},
                                         PointCase{0, 0, 2.5, 0, 0, {252, 250}}));

// cos(π/2) as a double is about 6·10⁻¹⁷: no depth, no perspective.
INSTANTIATE_TEST_SUITE_P(FaceOn, ProjectPointTest,
                         testing::Values(PointCase{90, 0, 0, 100, 0, {250, 150}},
                                         PointCase{-90, 0, 0, 100, 0, {250, 350}},
                                         PointCase{90, 0, -73.4, -41.6, 0, {177, 292}},
                                         PointCase{90, 0, 99.5, 0.5, 0, {350, 250}},
                                         PointCase{90, Turned, 100, 0, 0, {250, 250}},
                                         PointCase{90, Turned, -100, 40, 0, {250, 208}},
                                         PointCase{90, Turned, 70, -70, 0, {250, 318}}));

struct FrameCase {
  double viewTurn;
  // Each corner is a whole-number triple in the order sideways, depth, height, which is also the
  // argument order of ApplyPerspective.
  FrameTable view;
  std::array<ScenePixel, 4> pixels;
};

class FrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameTest, CornersTurnedAndProjected) {
  const FrameCase& c = GetParam();
  SimulationState state = AtAngles(45, c.viewTurn);
  // Fills FrameCornersView from the corners at the current inclination and view turn; the checks
  // below read nothing useful before it.
  TurnFrameCorners(state);
  EXPECT_EQ(state.FrameCornersView, c.view);
  for (std::size_t k = 0; k < 4; ++k) {
    const auto [h, d, v] = state.FrameCornersView[k];
    EXPECT_EQ(ApplyPerspective(h, d, v), c.pixels[k]) << "corner " << k;
  }
}

// Unturned, the first corner is (-210, -177, -177), with 250 · sin 45° = 176.78 rounded to 177.
// Its factor is 1 - 177 / 2000 = 0.9115, so the column is 250 - 230.4, rounded to 20, and the row
// 250 + 194.2, rounded to 444.
INSTANTIATE_TEST_SUITE_P(
    Inclination45, FrameTest,
    testing::Values(FrameCase{0,
                              {{{-210, -177, -177}, {-210, 177, 177}, {210, 177, 177}, {210, -177, -177}}},
                              {{{20, 444}, {57, 87}, {443, 87}, {480, 444}}}},
                    FrameCase{Turned,
                              {{{177, -210, -177}, {-177, -210, 177}, {-177, 210, 177}, {177, 210, -177}}},
                              {{{448, 448}, {52, 52}, {90, 90}, {410, 410}}}},
                    // The first tick of the turn: here the rounded A moves every depth by one.
                    FrameCase{static_cast<double>(PiOver100),
                              {{{-204, -184, -177}, {-215, 170, 177}, {204, 184, 177}, {215, -170, -177}}},
                              {{{25, 445}, {52, 87}, {437, 88}, {485, 443}}}}));

TEST(ApplyPerspectiveTest, ExactHalvesGoToTheEvenPixel) {
  // 108 / 0.96 is exactly 112.5: 137.5 in both directions. A depth factor rounded to a double
  // would tip it to 137.
  EXPECT_EQ(ApplyPerspective(-108, -80, 108), (ScenePixel{138, 138}));
  // The mirrored point gives 362.5, which goes down to 362, whereas 137.5 above goes up to 138.
  // Rounding halves always up or always away from zero would fail one of the two.
  EXPECT_EQ(ApplyPerspective(108, -80, -108), (ScenePixel{362, 362}));
  // 0.5 away from the centre at depth 0: 250.5 and 249.5 both go to 250.
  EXPECT_EQ(ApplyPerspective(0, 0, 0.5L), (ScenePixel{250, 250}));
  EXPECT_EQ(ApplyPerspective(0, 0, -0.5L), (ScenePixel{250, 250}));
}

// The factor is 1 + depth / 2000, so depth 2000 halves an offset of 100 to 50 and depth -1000
// doubles it to 200. Rows count downwards, hence the minus for height.
TEST(ApplyPerspectiveTest, DepthShrinksBehindAndGrowsInFront) {
  EXPECT_EQ(ApplyPerspective(100, 0, 100), (ScenePixel{350, 150}));
  EXPECT_EQ(ApplyPerspective(100, 2000, 100), (ScenePixel{300, 200}));
  EXPECT_EQ(ApplyPerspective(100, -1000, 100), (ScenePixel{450, 50}));
}

// Settled in doubles first, each pixel must be the one long double gives, the ties above all, where
// a double's rounding tips the value to one side.
TEST(DoublesFirstTest, PerspectiveLandsWhereLongDoubleDoes) {
  // Factors 0.0005, 0.25, 0.5, 0.96 (108 / 0.96 is a tie), 1, 1.2, 2 and 51.
  for (const int d : {-1999, -1500, -1000, -80, 0, 400, 2000, 100000}) {
    const long double factor = PerspectiveFactor(d);
    const double rounded = static_cast<double>(factor);
    // Whole sideways values suffice for the column because it is rounded before the division. The
    // height stays real, so the row is tried with wholes, halves, quarters and thirds.
    for (int h = -1000; h <= 1000; ++h) {
      // The version with the extra double may settle a pixel from it only where the long double
      // answer could not differ.
      ASSERT_EQ(PerspectiveColumn(h, factor, rounded), PerspectiveColumn(h, factor))
          << "h " << h << ", d " << d;
      for (const double v : {h * 1.0, h / 2.0, -h / 4.0 - 0.5, h / 3.0})
        ASSERT_EQ(PerspectiveRow(v, factor, rounded), PerspectiveRow(v, factor)) << "v " << v << ", d " << d;
    }
  }
}

TEST(DoublesFirstTest, TurnLandsWhereLongDoubleDoes) {
  for (const double viewTurn :
       {0.0, Turned, static_cast<double>(PiOver100), static_cast<double>(Pi / 6), -2.0}) {
    // The state passed in is a temporary that ends with this line, so the checks below rely on the
    // projection not referring back to it.
    const ViewProjection projection(AtAngles(45, viewTurn));
    // The reference uses long double sine and cosine of the same double angle, so a difference
    // comes from the turn and not from another angle.
    const long double cosine = std::cos(static_cast<long double>(viewTurn));
    const long double sine = std::sin(static_cast<long double>(viewTurn));
    // Halves and quarters: ties at every angle that leaves one of them whole.
    for (int i = -400; i <= 400; ++i) {
      for (const double a : {i / 4.0, -i / 2.0, i * 12.25, 0.5}) {
        const InclinedPoint point{i / 2.0, a, 0};
        // Sideways first, then depth. At view turn 0 the sine is 0, so x = 0.5 remains an exact
        // tie and must go to 0.
        const std::pair<int, int> expected{Nearest(cosine * point.x - sine * point.a),
                                           Nearest(sine * point.x + cosine * point.a)};
        ASSERT_EQ(projection.TurnInclinedDoublesFirst(point), expected)
            << "view turn " << viewTurn << ", x " << point.x << ", a " << point.a;
        ASSERT_EQ(projection.TurnInclined(point), expected);
      }
    }
  }
}

// TurnFrameCorners writes rounded results. Were they to replace the model corners, the next call
// would turn already turned values and pile up rounding errors.
TEST(TurnFrameCornersTest, LeavesTheModelCornersAlone) {
  SimulationState state = AtAngles(-63, 1.2);
  const FrameTable corners = state.FrameCorners;
  TurnFrameCorners(state);
  EXPECT_EQ(state.FrameCorners, corners);
}

}  // namespace
