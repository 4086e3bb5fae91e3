// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/orbit.h"

#include <cmath>

#include "sim/nearest.h"

double OrbitRadiusAt(const SimulationState& state, double angle) {
  const long double e = state.Eccentricity;
  const long double d = 1 + std::cos(static_cast<long double>(angle)) * e;
  const long double q = 1 / (1 + e);
  const long double n = q * (1 - e * e);
  return static_cast<double>(n / d);
}

void AdvanceOrbit(SimulationState& state) {
  const long double e = state.Eccentricity;
  const long double theta = state.TrueAnomaly;
  const long double s = std::sqrt(1 - e * e);
  const long double p = s * (s * s);
  const long double root = 1 + std::cos(theta) * e;
  const long double g = root * root;
  const long double step = ((g * TwoPi) * state.OrbitFrequency) / p;
  state.TrueAnomaly = static_cast<double>(step + theta);
  state.OrbitRadius = OrbitRadiusAt(state, state.TrueAnomaly);
}

void UpdateOrbitRadius(SimulationState& state) {
  state.OrbitRadius = OrbitRadiusAt(state, state.TrueAnomaly);
}

void UpdateBodyPositions(SimulationState& state) {
  const long double theta = state.TrueAnomaly;
  const long double omega = state.PeriastronAngle;
  const long double radius = state.OrbitRadius;
  state.PulsarPos.x = std::cos(theta + omega) * (state.PulsarScale * radius);
  state.PulsarPos.y = std::sin(theta + omega) * (state.PulsarScale * radius);
  state.PulsarPos.z = 0;
  state.CompanionPos.x = std::cos(theta + omega) * (state.CompanionScale * radius);
  state.CompanionPos.y = std::sin(theta + omega) * (state.CompanionScale * radius);
}

void UpdateRadialVelocity(SimulationState& state) {
  const long double e = state.Eccentricity;
  const long double i = state.Inclination;
  const long double theta = state.TrueAnomaly;
  const long double omega = state.PeriastronAngle;
  const long double a = (std::sin(i) * state.MassB) / std::sqrt(1 - e * e);
  const long double b = std::cos(theta + omega) + std::cos(omega) * e;
  state.RadialVelocity = static_cast<double>(b * a);
}

ChartPoint ChartPointOf(const SimulationState& state, long double time, double velocity) {
  const long double rowScale = 2 * static_cast<long double>(state.ChartScale);
  return {Nearest(time * ChartColumnsPerTime, ChartOriginColumn),
          Nearest(rowScale * velocity, ChartOriginRow)};
}

ChartValue ChartValueAt(const SimulationState& state, double column, double row) {
  const long double rowScale = 2 * static_cast<long double>(state.ChartScale);
  return {(column - ChartOriginColumn) / static_cast<long double>(ChartColumnsPerTime),
          static_cast<double>((row - ChartOriginRow) / rowScale)};
}

void OrbitTick(SimulationState& state) {
  AdvanceOrbit(state);
  UpdateBodyPositions(state);
  const ChartPoint previous = ChartPointOf(state, state.ChartTime, state.RadialVelocity);
  state.ChartPrevX = previous.column;
  state.ChartPrevY = previous.row;
  UpdateRadialVelocity(state);
  state.ChartTime = state.ChartTime + PiOver200;
  // Strict, against the 64-bit 2π: the double nearest 2π lies just below it and is kept.
  if (state.TrueAnomaly > TwoPi) state.TrueAnomaly = 0;
}

void AdvanceBodies(SimulationState& state) {
  AdvanceOrbit(state);
  UpdateBodyPositions(state);
}

void RecomputeBodies(SimulationState& state) {
  UpdateOrbitRadius(state);
  UpdateBodyPositions(state);
}
