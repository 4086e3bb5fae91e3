// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "sim/orbit.h"
#include "tests/support/startrun.h"

namespace {

// The state right after start-up and the first activation, before any Start.
SimulationState ActivatedState(int eccentricityPosition = 62, int periastronPosition = -1) {
  // The defaults are eccentricity 62 % and periastron position -1. With the inclination of 45
  // degrees and the reset masses they underlie the numbers expected below, so changing one of them
  // changes those numbers too.
  SimulationState state;
  InitSimulation(state, eccentricityPosition, periastronPosition);
  SetInclinationDegrees(state, 45);
  ResetMasses(state);
  return state;
}

// Maps the state's current time and velocity the way a tick would, so a test can compare it with
// the previous point that the tick stored.
ChartPoint NewChartPoint(const SimulationState& state) {
  return ChartPointOf(state, state.ChartTime, state.RadialVelocity);
}

ChartPoint PreviousChartPoint(const SimulationState& state) { return {state.ChartPrevX, state.ChartPrevY}; }

// Ticks until the orbit angle wraps; returns the tick on which it did.
int TicksToWrap(SimulationState& state) {
  // A thousand ticks are four full orbits of 250, so an angle that never wraps ends in -1 and a
  // failed expectation instead of an endless loop.
  for (int tick = 1; tick <= 1000; ++tick) {
    OrbitTick(state);
    // Comparing with exactly 0 works because the wrap sets the angle to 0 and drops the overshoot
    // instead of subtracting 2π.
    if (state.TrueAnomaly == 0) return tick;
  }
  return -1;
}

TEST(OrbitTick, FirstTicksAfterTheFirstStart) {
  SimulationState state = ActivatedState();
  StartRun(state);
  OrbitTick(state);
  // The run begins at π, the slowest point. With e = 0.62 and frequency 0.004 the first step is
  // 0.38² · 2π · 0.004 / 0.6156^1.5 = 0.007514, which gives 3.149106.
  EXPECT_NEAR(state.TrueAnomaly, 3.149106, 5e-7);
  EXPECT_NEAR(state.OrbitRadius, 0.999954, 5e-7);
  // The direction is the angle plus the periastron angle: 3.149106 - 0.017453 = 3.131653. Its
  // cosine and sine times 100 · 0.999954 give -99.9905 and 0.9939.
  EXPECT_NEAR(static_cast<double>(state.PulsarPos.x), -99.9905, 5e-5);
  EXPECT_NEAR(static_cast<double>(state.PulsarPos.y), 0.9939, 5e-5);
  EXPECT_EQ(state.PulsarPos.z, 0);
  EXPECT_EQ(state.CompanionPos.x, -state.PulsarPos.x);
  EXPECT_EQ(state.CompanionPos.y, -state.PulsarPos.y);
  EXPECT_NEAR(state.RadialVelocity, -34.2508, 5e-5);
  // Before the first tick the velocity is zero, so the line starts on the axis at row 202. The new
  // row is 202 + nearest(1.2 · -34.2508) = 202 - 41 = 161.
  EXPECT_EQ(PreviousChartPoint(state), (ChartPoint{27, 202}));
  EXPECT_EQ(NewChartPoint(state), (ChartPoint{28, 161}));

  // A tick moves the chart by 45 · π/200 = 0.707 columns, so two ticks make 1.41, which still
  // rounds to column 28. The line may therefore have no length.
  OrbitTick(state);
  EXPECT_EQ(PreviousChartPoint(state), (ChartPoint{28, 161}));
  EXPECT_EQ(NewChartPoint(state), (ChartPoint{28, 161}));
}

TEST(OrbitTick, ALaterStartBeginsAtTheRowOfTheLastVelocity) {
  SimulationState state = ActivatedState();
  StartRun(state);
  for (int tick = 0; tick < 40; ++tick) OrbitTick(state);
  const int lastRow = NewChartPoint(state).row;
  // If the last row happened to be 202, the check below could not tell a kept velocity from one
  // set back to zero.
  ASSERT_NE(lastRow, 202);
  StartRun(state);
  OrbitTick(state);
  EXPECT_EQ(PreviousChartPoint(state), (ChartPoint{27, lastRow}));
  EXPECT_EQ(NewChartPoint(state).column, 28);
}

TEST(OrbitTick, FirstWrapAndThen250TicksPerOrbitForEveryEccentricity) {
  for (int position = 0; position <= 70; ++position) {
    SimulationState state = ActivatedState(position);
    StartRun(state);
    // From π to 2π the body speeds up, yet each tick uses the speed at its start and so falls
    // slightly behind. A circular orbit needs exactly half of 250 ticks, a more eccentric one
    // needs one or two more.
    const int expectedFirstWrap = position == 0 ? 125 : position <= 46 ? 126 : 127;
    EXPECT_EQ(TicksToWrap(state), expectedFirstWrap) << "eccentricity " << position;
    for (int orbit = 0; orbit < 3; ++orbit)
      EXPECT_EQ(TicksToWrap(state), 250) << "eccentricity " << position << " orbit " << orbit;
  }
}

TEST(OrbitTick, CircularOrbitKeepsItsRadiusAndStep) {
  SimulationState state = ActivatedState(0);
  StartRun(state);
  // Half an orbit is 125 equal steps, so 124 ticks stay below 2π and the one after the loop wraps.
  // The tolerance of 1e-15 leaves room only for rounding the angle to double.
  for (int tick = 1; tick < 125; ++tick) {
    const double before = state.TrueAnomaly;
    OrbitTick(state);
    ASSERT_EQ(state.OrbitRadius, 1) << tick;
    ASSERT_NEAR(state.TrueAnomaly - before, 2 * M_PI * 0.004, 1e-15) << tick;
  }
  OrbitTick(state);
  EXPECT_EQ(state.TrueAnomaly, 0);
}

TEST(OrbitTick, WrapIsStrictAgainstTheExtended2Pi) {
  // Without a step (frequency 0) the angle reaches the wrap test unchanged.
  struct Case {
    double angle;
    bool wraps;
  };
  const double nearest2Pi = 2 * M_PI;  // just below the extended 2π
  const Case cases[] = {
      {nearest2Pi, false},
      {std::nextafter(nearest2Pi, 7.0), true},
      {std::nextafter(nearest2Pi, 0.0), false},
  };
  // The cases need a long double finer than double. If both had the same precision, the first
  // angle would equal 2π and the cases would no longer bracket the limit.
  ASSERT_LT(static_cast<long double>(nearest2Pi), TwoPi);
  for (const Case& c : cases) {
    SimulationState state = ActivatedState();
    state.OrbitFrequency = 0;
    state.TrueAnomaly = c.angle;
    OrbitTick(state);
    // Hexfloat shows the last bits, since the three angles look alike in ordinary decimal output.
    EXPECT_EQ(state.TrueAnomaly, c.wraps ? 0 : c.angle) << std::hexfloat << c.angle;
  }
}

// The velocity has the sine of the inclination as a factor, so it must vanish exactly whatever the
// eccentricity and periastron. The 300 ticks run past the first wrap as well.
TEST(OrbitTick, ZeroInclinationGivesExactlyZeroVelocity) {
  SimulationState state = ActivatedState(70, 30);
  SetInclinationDegrees(state, 0);
  StartRun(state);
  for (int tick = 0; tick < 300; ++tick) {
    OrbitTick(state);
    ASSERT_EQ(state.RadialVelocity, 0);
    ASSERT_EQ(NewChartPoint(state).row, 202);
  }
}

TEST(ChartPointOf, ColumnsAndRows) {
  const SimulationState state = ActivatedState();
  // The time is summed tick by tick, so it carries the rounding of repeated addition. Tick 651
  // lies 460.16 columns past the axis and tick 652 lies 460.87, hence 487 and 488.
  long double time651 = 0;
  for (int tick = 0; tick < 651; ++tick) time651 = time651 + PiOver200;
  const long double time652 = time651 + PiOver200;
  struct Case {
    long double time;
    double velocity;
    ChartPoint expected;
  };
  // At 0.5 and 1.5 the column is 22.5 and 67.5 past the axis: halves go to the even 22 and 68.
  const Case cases[] = {
      {0, 0, {27, 202}},   {PiOver200, 0, {28, 202}}, {time651, 0, {487, 202}}, {time652, 0, {488, 202}},
      {0, 100, {27, 322}}, {0, -100, {27, 82}},       {0.5L, 0, {49, 202}},     {1.5L, 0, {95, 202}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChartPointOf(state, c.time, c.velocity), c.expected)
        << "time " << static_cast<double>(c.time) << " velocity " << c.velocity;
}

TEST(ChartPointOf, RowHalvesGoToEven) {
  SimulationState state = ActivatedState();
  // A scale that is a power of two makes the halves exact in binary, so the result depends on the
  // rounding rule alone.
  state.ChartScale = 0.25;                         // rows of exactly half a pixel
  EXPECT_EQ(ChartPointOf(state, 0, 3).row, 204);   // 1.5 → 2
  EXPECT_EQ(ChartPointOf(state, 0, 5).row, 204);   // 2.5 → 2
  EXPECT_EQ(ChartPointOf(state, 0, -3).row, 200);  // −1.5 → −2
}

// Converting a floating-point value that does not fit into an integer is undefined in C++, so such
// points must be limited first. The largest long double even becomes infinite when multiplied by
// 45.
TEST(ChartPointOf, FarOutPointsStayDefinedAndOutsideTheChart) {
  const SimulationState state = ActivatedState();
  const long double yearOfTicks = 100.0L * 3600 * 24 * 365 * PiOver200;  // beyond 2³¹ columns
  const long double times[] = {yearOfTicks, 1e30L, std::numeric_limits<long double>::max()};
  for (long double time : times) {
    const ChartPoint point = ChartPointOf(state, time, 0);
    EXPECT_GT(point.column, 1'000'000);
    EXPECT_EQ(point.row, 202);
  }
  EXPECT_LT(ChartPointOf(state, 0, -std::numeric_limits<double>::max()).row, -1'000'000);
  EXPECT_GT(ChartPointOf(state, 0, std::numeric_limits<double>::max()).row, 1'000'000);
}

// nearest(45·t) + 27 exactly for every column that fits a 32-bit integer, and a saturated column
// beyond (a run of some 1.5 years at 100 ticks a second) rather than an overflow.
TEST(ChartPointOf, ExactUpToThe32BitLimitAndSaturatedBeyond) {
  const SimulationState state = ActivatedState();
  constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
  struct Case {
    long double column;  // the exact column, nearest(45·t) + 27
    std::int32_t expected;
  };
  const Case cases[] = {
      {0x1p30L - 1, (1 << 30) - 1}, {0x1p30L, 1 << 30},     {0x1p30L + 1, (1 << 30) + 1},
      {0x1p31L - 2, Highest - 1},   {0x1p31L - 1, Highest}, {0x1p31L, Highest},
      {0x1p31L + 1, Highest},
  };
  // The time is worked back from the wanted column. Dividing by 45 is inexact, but the error stays
  // far below half a column, so rounding restores the whole number.
  for (const Case& c : cases)
    EXPECT_EQ(ChartPointOf(state, (c.column - 27) / 45, 0).column, c.expected)
        << "column " << static_cast<double>(c.column);
}

// The limit applies to the finished row, after 202 has been added. In the last case v / 2 is -2³¹
// - 203; limiting that before the addition would give Lowest + 202 instead of Lowest.
TEST(ChartPointOf, RowsAreExactUpToThe32BitLimitAndSaturatedBeyond) {
  SimulationState state = ActivatedState();
  state.ChartScale = 0.25;  // row = nearest(v / 2) + 202
  constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
  struct Case {
    double velocity;
    std::int32_t expected;
  };
  const Case cases[] = {
      {0x1p31 - 2, (1 << 30) - 1 + 202},
      {0x1p31 + 3, (1 << 30) + 2 + 202},  // 2³⁰ + 1.5: the half goes to the even neighbour
      {0x1p32 - 406, Highest},            // 2³¹ − 203 + 202
      {0x1p32 - 404, Highest},            // 2³¹: saturated
      {-0x1p32, Lowest + 202},
      {-0x1p32 - 406, Lowest},  // −2³¹ − 1: saturated
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChartPointOf(state, 0, c.velocity).row, c.expected) << "velocity " << c.velocity;
}

TEST(CompoundSteps, LeaveTheChartValuesAlone) {
  SimulationState state = ActivatedState();
  StartRun(state);
  for (int tick = 0; tick < 10; ++tick) OrbitTick(state);
  // These values are taken after ten ticks, when time and velocity are no longer at their starting
  // values, so a step that reset them would show.
  const long double time = state.ChartTime;
  const double velocity = state.RadialVelocity;
  const ChartPoint previous = PreviousChartPoint(state);
  const double angle = state.TrueAnomaly;

  AdvanceBodies(state);
  EXPECT_GT(state.TrueAnomaly, angle);
  RecomputeBodies(state);
  EXPECT_EQ(state.ChartTime, time);
  EXPECT_EQ(state.RadialVelocity, velocity);
  EXPECT_EQ(PreviousChartPoint(state), previous);

  // The next tick's previous point still comes from the timer's last values.
  const ChartPoint lastDrawn = ChartPointOf(state, time, velocity);
  OrbitTick(state);
  EXPECT_EQ(PreviousChartPoint(state), lastDrawn);
}

// The wrap belongs to OrbitTick alone. 6.28 is about 0.003 below 2π, so the five steps carry the
// angle past it and it stays there until the next tick sets it to 0.
TEST(CompoundSteps, AdvanceBodiesDoesNotWrap) {
  SimulationState state = ActivatedState();
  state.TrueAnomaly = 6.28;
  for (int step = 0; step < 5; ++step) AdvanceBodies(state);
  EXPECT_GT(state.TrueAnomaly, 2 * M_PI);
  OrbitTick(state);
  EXPECT_EQ(state.TrueAnomaly, 0);
}

TEST(CompoundSteps, RecomputeBodiesKeepsDirectionOrDistance) {
  SimulationState state = ActivatedState();
  StartRun(state);
  // The ticks take the pulsar past the ±π seam of atan2. From its starting direction of 179
  // degrees the turn by 21 degrees would cross the seam and the difference would be off by 2π.
  for (int tick = 0; tick < 30; ++tick) OrbitTick(state);
  const auto direction = [&] { return std::atan2(state.PulsarPos.y, state.PulsarPos.x); };
  const auto distance = [&] { return std::hypot(state.PulsarPos.x, state.PulsarPos.y); };
  const long double oldDirection = direction();
  const long double oldDistance = distance();

  SetEccentricityPercent(state, 30);
  RecomputeBodies(state);
  EXPECT_NEAR(static_cast<double>(direction() - oldDirection), 0, 1e-15);
  // The radius is (1 - e) / (1 + e · cos θ), which grows as e shrinks everywhere except at θ = π,
  // where it stays 1.
  EXPECT_GT(distance(), oldDistance);
  EXPECT_NEAR(static_cast<double>(distance()), 100 * OrbitRadiusAt(state, state.TrueAnomaly), 1e-12);

  const long double distanceBefore = distance();
  const long double directionBefore = direction();
  SetPeriastronDegrees(state, 20);
  RecomputeBodies(state);
  EXPECT_NEAR(static_cast<double>(distance() - distanceBefore), 0, 1e-12);
  // The periastron moves from -1 to 20 degrees, which turns both bodies by 21 degrees about the
  // centre.
  EXPECT_NEAR(static_cast<double>(direction() - directionBefore), 21 * M_PI / 180, 1e-12);
  EXPECT_EQ(state.CompanionPos.x, -state.PulsarPos.x);
}

TEST(OrbitRadiusAt, IsOneAtApastronAndSmallestAtPeriastron) {
  SimulationState state = ActivatedState(62);
  // M_PI is not quite π, but its cosine differs from -1 by less than a long double can show, so
  // the radius is exactly 1.
  EXPECT_EQ(OrbitRadiusAt(state, M_PI), 1.0);
  EXPECT_NEAR(OrbitRadiusAt(state, 0), 0.38 / 1.62, 1e-15);
  EXPECT_NEAR(OrbitRadiusAt(state, 0), 0.2346, 5e-5);
}

// The model keeps sines and cosines that the next tick asks for again; every value it keeps must
// be the one that asking again would give. The formulas once more, each value computed anew,
// against ticks in which the scroll bars move, the orbit wraps and the tracks ask for other angles
// in between.
struct FreshTick {
  // theta is the angle before the wrap test, which is left to the caller.
  long double theta, x, y, cx, cy;
  double radius, velocity;
};

// The results are compared bit for bit, so the grouping of the factors and the places where a
// value is rounded to double matter. An algebraically equal rewrite could change the last bit.
FreshTick TickComputedAfresh(const SimulationState& before) {
  const long double e = before.Eccentricity, omega = before.PeriastronAngle, i = before.Inclination;
  const long double s = std::sqrt(1 - e * e);
  const long double root = 1 + std::cos(static_cast<long double>(before.TrueAnomaly)) * e;
  const double theta = static_cast<double>(((root * root * TwoPi) * before.OrbitFrequency) / (s * (s * s)) +
                                           static_cast<long double>(before.TrueAnomaly));
  // This equals 1 - e and scales the orbit so that its largest radius is 1. The radius then uses
  // the new angle, already rounded to double.
  const long double n = 1 / (1 + e) * (1 - e * e);
  const double radius = static_cast<double>(n / (1 + std::cos(static_cast<long double>(theta)) * e));
  const long double phase = theta + omega;
  const long double velocity = (std::cos(phase) + std::cos(omega) * e) * ((std::sin(i) * before.MassB) / s);
  return {theta,
          std::cos(phase) * (before.PulsarScale * static_cast<long double>(radius)),
          std::sin(phase) * (before.PulsarScale * static_cast<long double>(radius)),
          std::cos(phase) * (before.CompanionScale * static_cast<long double>(radius)),
          std::sin(phase) * (before.CompanionScale * static_cast<long double>(radius)),
          radius,
          static_cast<double>(velocity)};
}

TEST(OrbitTick, KeptSinesAndCosinesAreThoseComputedAfresh) {
  SimulationState state = ActivatedState();
  // The intervals are different primes, so the changes fall on ever new combinations of ticks, and
  // the remainders span the full range of each setting.
  for (int tick = 0; tick < 30000; ++tick) {
    if (tick % 997 == 0) SetInclinationDegrees(state, tick % 181 - 90);
    if (tick % 1499 == 0) SetEccentricityPercent(state, tick % 71);
    if (tick % 2003 == 0) SetPeriastronDegrees(state, tick % 361 - 180);
    // The result is dropped; the call matters because it asks for the cosine of another angle, up
    // to 6.282, between two ticks.
    if (tick % 701 == 0) OrbitRadiusAt(state, 0.002 * (tick % 3142));  // as the tracks do
    // This must come before OrbitTick, which overwrites the angle it starts from.
    const FreshTick fresh = TickComputedAfresh(state);
    OrbitTick(state);
    ASSERT_EQ(state.OrbitRadius, fresh.radius) << tick;
    ASSERT_EQ(state.PulsarPos.x, fresh.x) << tick;
    ASSERT_EQ(state.PulsarPos.y, fresh.y) << tick;
    ASSERT_EQ(state.CompanionPos.x, fresh.cx) << tick;
    ASSERT_EQ(state.CompanionPos.y, fresh.cy) << tick;
    ASSERT_EQ(state.RadialVelocity, fresh.velocity) << tick;
    // In the tick that wraps, radius, positions and velocity still belong to the angle beyond 2π;
    // the 0 is first used by the next tick.
    ASSERT_EQ(state.TrueAnomaly, fresh.theta > TwoPi ? 0 : static_cast<double>(fresh.theta)) << tick;
  }
}

// What keeping both from one call rests on: glibc's sincosl gives the bits of sinl and cosl.
TEST(OrbitTick, SinCosGivesTheBitsOfSinAndCos) {
  // The fixed seed repeats the same angles in each run. The range of ±4π covers the sums of orbit
  // and periastron angle, which reach from -π to a little over 3π.
  std::mt19937_64 random(1974);
  std::uniform_real_distribution<long double> angle(-4 * Pi, 4 * Pi);
  for (int k = 0; k < 200000; ++k) {
    const long double x = angle(random);
    long double sine, cosine;
    sincosl(x, &sine, &cosine);
    ASSERT_EQ(sine, std::sin(x)) << static_cast<double>(x);
    ASSERT_EQ(cosine, std::cos(x)) << static_cast<double>(x);
  }
}

}  // namespace
