// SPDX-License-Identifier: GPL-3.0-or-later
// Chart time and radial velocity in hours and km/s, against values worked out by hand from the
// published elements of PSR 1913+16.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sim/orbit.h"
#include "sim/realunits.h"
#include "tests/support/startrun.h"

namespace {

TEST(RealUnits, ChartTimeInHours) {
  struct Case {
    const char* what;
    int ticks;
    double hours;
  };
  const Case cases[] = {
      {"Start", 0, 0},
      {"one tick", 1, 0.031008},
      {"half an orbit", 125, 3.875969},
      {"one orbit", 250, 7.751939},  // Pb = 0.322997 d
      {"last tick on the picture", 652, 20.217056},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Chart time as the orbit tick adds it up.
    long double chartTime = 0;
    for (int tick = 0; tick < c.ticks; ++tick) chartTime += PiOver200;
    EXPECT_NEAR(static_cast<double>(HoursSinceStart(chartTime)), c.hours, 5e-7);
  }
}

// The model's velocity at chosen angles, in km/s towards the observer. With the periastron angle at
// 90° the velocity is K cos(θ + 90°): −K away from the observer at θ = π/2, which is K towards it.
TEST(RealUnits, VelocityOfTheModelInKilometresPerSecond) {
  struct Case {
    const char* what;
    int inclination, eccentricity, periastron;  // scroll-bar positions
    double trueAnomaly;
    double kilometresPerSecond;
  };
  const double quarter = static_cast<double>(HalfPi);
  // K = 2π · 2.3418 · 299 792.458 km / (27 906.98 s · √(1 − 0.6171²)) = 200.875 km/s.
  const Case cases[] = {
      {"K at i = 47°, e = 0.62, towards", 47, 62, 90, quarter, 200.8752},
      {"K at i = 47°, e = 0.62, away", 47, 62, 90, 3 * quarter, -200.8752},
      {"i = 90°: K / sin 47°", 90, 62, 90, quarter, 274.6622},
      {"e = 0: K · √(1 − 0.62²)", 47, 0, 90, quarter, 157.6071},
      {"i = −47°: the other side", -47, 62, 90, quarter, -200.8752},
      {"i = 0: no motion along the line of sight", 0, 62, 90, quarter, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulationState state;
    InitSimulation(state, c.eccentricity, c.periastron);
    SetInclinationDegrees(state, c.inclination);
    state.TrueAnomaly = c.trueAnomaly;
    UpdateRadialVelocity(state);
    EXPECT_NEAR(KilometresPerSecondTowardsObserver(state.RadialVelocity), c.kilometresPerSecond, 5e-4);
  }
  EXPECT_NEAR(KilometresPerSecondPerModelUnit(), 2.155005, 5e-7);
}

// The chart's axis shows the velocity towards the observer upward: whatever the chart draws above
// its time axis reads as towards the observer.
TEST(RealUnits, AboveTheTimeAxisIsTowardsTheObserver) {
  SimulationState state;
  InitSimulation(state, 62, -1);
  for (const double velocity : {-50.0, 50.0}) {
    SCOPED_TRACE(velocity);
    const ChartPoint point = ChartPointOf(state, 1, velocity);
    const ChartReading reading = ChartReadingAt(state, point.column, point.row);
    EXPECT_EQ(reading.kilometresPerSecond > 0, point.row < ChartOriginRow);
    EXPECT_EQ(reading.kilometresPerSecond > 0, KilometresPerSecondTowardsObserver(velocity) > 0);
  }
  EXPECT_EQ(ChartReadoutText(ChartReadingAt(state, 100, 142), ","),
            "t = 3,2 h \u00B7 v = +108 km/s (zum Beobachter)");
  EXPECT_EQ(ChartReadoutText(ChartReadingAt(state, 100, 262), ","),
            "t = 3,2 h \u00B7 v = \u2212108 km/s (vom Beobachter weg)");
}

TEST(RealUnits, ChartPixelsAndValuesRoundTrip) {
  SimulationState state;
  InitSimulation(state, 62, -1);
  const ChartPoint pixels[] = {{27, 202}, {0, 0}, {487, 407}, {28, 161}, {204, 203}, {-5, 500}};
  for (const ChartPoint pixel : pixels) {
    const ChartValue value = ChartValueAt(state, pixel.column, pixel.row);
    EXPECT_EQ(ChartPointOf(state, value.time, value.velocity), pixel) << pixel.column << ", " << pixel.row;
  }
  // A value comes back from its pixel to within half a pixel: 1/90 in time, 1/2.4 in velocity.
  for (const long double time : {0.0L, 250 * PiOver200, 652 * PiOver200})
    for (const double velocity : {-238.0, -34.2508, 0.0, 146.1}) {
      const ChartPoint pixel = ChartPointOf(state, time, velocity);
      const ChartValue back = ChartValueAt(state, pixel.column, pixel.row);
      EXPECT_LE(std::fabs(back.time - time), 1.0L / 90) << static_cast<double>(time);
      EXPECT_LE(std::fabs(back.velocity - velocity), 1 / 2.4) << velocity;
    }
  const ChartReading origin = ChartReadingAt(state, ChartOriginColumn, ChartOriginRow);
  EXPECT_EQ(origin.hours, 0);
  EXPECT_EQ(origin.kilometresPerSecond, 0);
}

TEST(ChartReadoutText, SignsRoundingAndSeparators) {
  struct Case {
    double hours, kilometresPerSecond;
    const char* separator;
    const char* text;
  };
  const Case cases[] = {
      {3.2, 142, ",", "t = 3,2 h · v = +142 km/s (zum Beobachter)"},
      {3.25, -142.4, ".", "t = 3.2 h · v = −142 km/s (vom Beobachter weg)"},  // halves go to even
      {3.35, -142.5, ",", "t = 3,4 h · v = −142 km/s (vom Beobachter weg)"},
      {0, 0.4, ",", "t = 0,0 h · v = 0 km/s"},
      {-0.04, -0.5, ",", "t = 0,0 h · v = 0 km/s"},  // no sign and no direction on a zero
      {-0.46, 0.6, ",", "t = −0,5 h · v = +1 km/s (zum Beobachter)"},
      {20.216, 325.5, "٫", "t = 20٫2 h · v = +326 km/s (zum Beobachter)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChartReadoutText({c.hours, c.kilometresPerSecond}, c.separator), c.text);
}

// At the start-up settings (inclination 45°, e = 0.62, periastron readout 179°, that is ω = −1° in
// the model), over one whole orbit from the first wrap. K is 194.216 km/s at 45°, so the curve
// spans K (1 − e cos ω) = 73.820 km/s towards the observer to K (1 + e cos ω) = 314.611 km/s away;
// the ticks sample the sharp periastron peak just short of its top.
TEST(RealUnits, ExtremesOfTheStartUpCurve) {
  SimulationState state;
  InitSimulation(state, 62, -1);
  SetInclinationDegrees(state, 45);
  StartRun(state);
  while (state.TrueAnomaly != 0) OrbitTick(state);
  double towards = 0, away = 0;
  ChartPoint top{}, bottom{};
  for (int tick = 0; tick < 250; ++tick) {
    OrbitTick(state);
    const double v = KilometresPerSecondTowardsObserver(state.RadialVelocity);
    const ChartPoint point = ChartPointOf(state, state.ChartTime, state.RadialVelocity);
    if (v > towards) towards = v, top = point;
    if (v < away) away = v, bottom = point;
  }
  EXPECT_NEAR(towards, 73.820, 0.001);
  EXPECT_NEAR(away, -314.590, 0.001);
  // On the chart a row is 1.8 km/s and a column 0.044 h.
  EXPECT_EQ(top, (ChartPoint{206, 161}));
  EXPECT_EQ(bottom, (ChartPoint{293, 377}));
  EXPECT_EQ(ChartReadoutText(ChartReadingAt(state, top.column, top.row), ","),
            "t = 7,9 h \u00B7 v = +74 km/s (zum Beobachter)");
  EXPECT_EQ(ChartReadoutText(ChartReadingAt(state, bottom.column, bottom.row), ","),
            "t = 11,7 h \u00B7 v = \u2212314 km/s (vom Beobachter weg)");
}

}  // namespace
