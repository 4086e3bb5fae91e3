// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/simulationstate.h"

#include <cmath>

namespace {

// Fills the simulation record with start values, converts scroll bar positions to radians or
// fractions, and looks up pixels in a picture kept as runs. InitSimulation uses the setters and
// ResetMasses; inclination, view turn and chart background keep what they held.
double DegreesToRadians(int position) { return static_cast<double>(position * Pi / 180); }

constexpr FrameTable InitialFrameCorners{{
    {-210, -250, 0},
    {-210, 250, 0},
    {210, 250, 0},
    {210, -250, 0},
}};

}  // namespace

void InitSimulation(SimulationState& state, int eccentricityPosition, int periastronPosition) {
  state.StartCount = 0;
  state.ChartScale = 0.6;
  SetEccentricityPercent(state, eccentricityPosition);
  SetPeriastronDegrees(state, periastronPosition);
  state.OrbitFrequency = 0.004;
  state.TrueAnomaly = static_cast<double>(Pi);
  state.SceneTurned = false;
  // Has to precede the positions below, which read both scales: at chart time 0 they give x = 100
  // and x = −100.
  ResetMasses(state);
  state.ChartTime = 0;
  // Deliberately on the x axis, not at the apastron that TrueAnomaly = π stands for: the first
  // model step moves the stars onto their orbit.
  state.PulsarPos = {state.PulsarScale * std::cos(state.ChartTime),
                     state.PulsarScale * std::sin(state.ChartTime), 0};
  state.CompanionPos = {state.CompanionScale * std::cos(state.ChartTime),
                        state.CompanionScale * std::sin(state.ChartTime)};
  state.FrameCorners = InitialFrameCorners;
}

void ResetMasses(SimulationState& state) {
  state.MassA = 100;
  state.MassB = 100;
  const long double massA = state.MassA;
  const long double massB = state.MassB;
  state.CompanionScale = static_cast<double>((-200 * massB) / (massB + massA));
  state.PulsarScale = static_cast<double>((200 * massA) / (massB + massA));
}

void SetInclinationDegrees(SimulationState& state, int position) {
  state.Inclination = DegreesToRadians(position);
}

void SetEccentricityPercent(SimulationState& state, int position) {
  state.Eccentricity = static_cast<double>(position / 100.0L);
}

void SetPeriastronDegrees(SimulationState& state, int position) {
  state.PeriastronAngle = DegreesToRadians(position);
}

bool RgbBitmap::RepeatsRowAbove(int y) const {
  const auto row = static_cast<std::size_t>(y);
  // Rows sharing runs have equal start indices; testing row > 0 first keeps row - 1 from wrapping.
  return row > 0 && rowStart[row] == rowStart[row - 1];
}

Colour RgbBitmap::Pixel(int x, int y) const {
  std::size_t run = rowStart[static_cast<std::size_t>(y)];
  // Passes whole runs until one covers x: with lengths 3 and 5, x = 3 skips the first and stops in
  // the second. Only run lengths end the loop, so x must be inside the width.
  for (int left = 0; left + runs[run].length <= x; ++run) left += runs[run].length;
  return runs[run].colour;
}
