// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numeric model: one explicit Euler step per orbit tick of
//   dθ/dt = 2π f (1 + e cos θ)² / (√(1 − e²))³,
// the radius on the ellipse, both star positions and the pulsar's radial velocity
//   v = K (cos(θ + ω) + e cos ω),  K = MassB · sin i / √(1 − e²).
// Every formula is evaluated with a 64-bit mantissa; doubles are rounded when stored.

#include <cstdint>

#include "sim/simulationstate.h"

struct ChartPoint {
  std::int32_t column = 0;
  std::int32_t row = 0;
  friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// Radius at orbit angle `angle` (radians) as a fraction of the apastron distance: (1 − e)/(1 + e cos φ).
double OrbitRadiusAt(const SimulationState& state, double angle);

void AdvanceOrbit(SimulationState& state);
void UpdateOrbitRadius(SimulationState& state);
void UpdateBodyPositions(SimulationState& state);
void UpdateRadialVelocity(SimulationState& state);

// Where the chart picture's axes cross: chart time 0 and velocity 0.
inline constexpr std::int32_t ChartOriginColumn = 27, ChartOriginRow = 202;
inline constexpr int ChartColumnsPerTime = 45;

// Chart pixel of velocity `velocity` (model units) at chart time `time`: time 0 and velocity 0 lie
// at (27, 202), one unit of time is 45 columns, a velocity v lies 2 × ChartScale × v rows lower.
// Exact wherever the pixel fits a 32-bit integer; beyond that it saturates (see Nearest), and a
// segment between two such points draws nothing.
ChartPoint ChartPointOf(const SimulationState& state, long double time, double velocity);

// Chart time and velocity (model units) that a place on the chart picture stands for; the
// inverse of ChartPointOf before its rounding. Column and row may lie between pixel centres.
struct ChartValue {
  long double time = 0;
  double velocity = 0;
};
ChartValue ChartValueAt(const SimulationState& state, double column, double row);

// The model's part of one orbit tick, wrap of the orbit angle past 2π included.
void OrbitTick(SimulationState& state);

// One orbit step and both positions, without the chart and without the wrap.
void AdvanceBodies(SimulationState& state);

// Radius and positions at the present angle.
void RecomputeBodies(SimulationState& state);
