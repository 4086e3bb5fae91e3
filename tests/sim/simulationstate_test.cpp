// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "sim/simulationstate.h"

namespace {

// Checks a SimulationState against fixed values: after InitSimulation with eccentricity position
// 62 and periastron position −1, after repeated ResetMasses, and after each parameter setter on
// its own. StartUpState supplies the initialised state for the first three tests; the setter test
// begins with a bare SimulationState. Apart from the π/100 and π/200 constants, numbers are
// compared exactly, so a result that is off in its last bit fails.
SimulationState StartUpState() {
  SimulationState state;
  InitSimulation(state, 62, -1);
  return state;
}

TEST(InitSimulation, GivesTheStartValuesOfTheLayout) {
  const SimulationState state = StartUpState();
  EXPECT_EQ(state.StartCount, 0);
  EXPECT_EQ(state.ChartScale, 0.6);
  EXPECT_EQ(state.Eccentricity, 0.62);
  // The position −1 becomes −1° in radians, divided in the type of Pi and narrowed to double once,
  // so the exact comparison holds.
  EXPECT_EQ(state.PeriastronAngle, static_cast<double>(-Pi / 180));
  EXPECT_EQ(state.OrbitFrequency, 0.004);
  EXPECT_EQ(state.TrueAnomaly, M_PI);
  EXPECT_FALSE(state.SceneTurned);
  EXPECT_EQ(state.MassA, 100);
  EXPECT_EQ(state.MassB, 100);
  EXPECT_EQ(state.PulsarScale, 100);
  EXPECT_EQ(state.CompanionScale, -100);
  EXPECT_EQ(state.ChartTime, 0);
  EXPECT_EQ(state.PulsarPos.x, 100);
  EXPECT_EQ(state.PulsarPos.y, 0);
  EXPECT_EQ(state.PulsarPos.z, 0);
  EXPECT_EQ(state.CompanionPos.x, -100);
  EXPECT_EQ(state.CompanionPos.y, 0);
  const FrameTable corners{{{-210, -250, 0}, {-210, 250, 0}, {210, 250, 0}, {210, -250, 0}}};
  EXPECT_EQ(state.FrameCorners, corners);
  EXPECT_EQ(state.ChartPenColor, TraceBlack);
}

TEST(InitSimulation, LeavesTheMembersThatLaterHandlersSetAtZero) {
  const SimulationState state = StartUpState();
  EXPECT_EQ(state.Inclination, 0);
  EXPECT_EQ(state.ViewTurn, 0);
  EXPECT_EQ(state.RadialVelocity, 0);
  EXPECT_EQ(state.OrbitRadius, 0);
  EXPECT_EQ(state.ChartPrevX, 0);
  EXPECT_EQ(state.ChartPrevY, 0);
  EXPECT_EQ(state.FrameCornersView, FrameTable{});
  EXPECT_TRUE(state.ChartBackground.Empty());
}

TEST(ResetMasses, GivesExactScalesHoweverOftenItRuns) {
  SimulationState state = StartUpState();
  for (int run = 0; run < 3; ++run) {
    // Both scales are spoiled before every call, so ResetMasses has to set them anew instead of
    // adjusting what it finds.
    state.PulsarScale = state.CompanionScale = 7;
    ResetMasses(state);
    EXPECT_EQ(state.PulsarScale, 100);
    EXPECT_EQ(state.CompanionScale, -100);
  }
}

TEST(ParameterSetters, StoreTheDoubleNearestToTheExtendedResult) {
  using DoubleMember = double SimulationState::*;
  // The pointer to member lets one table run all three setters and read back the member each one
  // writes.
  struct Case {
    void (*set)(SimulationState&, int);
    DoubleMember member;
    int position;
    double expected;
  };
  const Case cases[] = {
      {SetInclinationDegrees, &SimulationState::Inclination, -90, -M_PI_2},
      {SetInclinationDegrees, &SimulationState::Inclination, 0, 0},
      {SetInclinationDegrees, &SimulationState::Inclination, 45, M_PI_4},
      {SetInclinationDegrees, &SimulationState::Inclination, 90, M_PI_2},
      {SetPeriastronDegrees, &SimulationState::PeriastronAngle, -180, -M_PI},
      {SetPeriastronDegrees, &SimulationState::PeriastronAngle, 0, 0},
      {SetPeriastronDegrees, &SimulationState::PeriastronAngle, 180, M_PI},
      {SetEccentricityPercent, &SimulationState::Eccentricity, 0, 0},
      {SetEccentricityPercent, &SimulationState::Eccentricity, 10, 0.1},
      {SetEccentricityPercent, &SimulationState::Eccentricity, 62, 0.62},
      {SetEccentricityPercent, &SimulationState::Eccentricity, 70, 0.7},
  };
  for (const Case& c : cases) {
    SimulationState state;
    c.set(state, c.position);
    EXPECT_EQ(state.*c.member, c.expected) << "position " << c.position;
  }
}

TEST(Constants, AreTheCorrectlyRoundedExtendedValues) {
  // π/100 and π/200 rounded on their own differ from the rounded π divided afterwards.
  EXPECT_EQ(TwoPi, 2 * Pi);
  // Doubling and halving change only the exponent, so these comparisons can be exact; the
  // hundredths below need a tolerance.
  EXPECT_EQ(HalfPi, Pi / 2);
  EXPECT_EQ(static_cast<double>(Pi), M_PI);
  // With a 64-bit mantissa, long double steps by about 2.2e-19 near π, so 1e-18 allows a few
  // steps, far less than a double's step of 4.4e-16.
  EXPECT_NEAR(static_cast<double>(PiOver100 * 100 - Pi), 0, 1e-18);
  EXPECT_NEAR(static_cast<double>(PiOver200 * 200 - Pi), 0, 1e-18);
}

}  // namespace
