// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/orbit.h"

#include <cmath>
#include <limits>

#include "sim/nearest.h"

namespace {

// The sine and cosine of the last argument one place of the model asked for. A tick asks for
// cos θ again on the next tick and for sin i and cos ω on every tick, and each long-double call
// reduces its argument the slow way (on WebAssembly in software quad arithmetic). glibc's sincosl
// gives bit for bit what sinl and cosl give.
class KeptSineCosine {
 public:
  long double Sine(long double x) { return At(x).sine; }
  long double Cosine(long double x) { return At(x).cosine; }

 private:
  struct Values {
    long double sine, cosine;
  };
  const Values& At(long double x) {
    // The same value with the same sign is the same argument; NaN is never kept.
    if (!(x == argument_ && std::signbit(x) == std::signbit(argument_))) {
      argument_ = x;
      sincosl(x, &values_.sine, &values_.cosine);
    }
    return values_;
  }
  long double argument_ = std::numeric_limits<long double>::quiet_NaN();
  Values values_ = {};
};

// One for each argument a tick asks for: the orbit angle, the angle from the line of nodes
// (θ + ω), the inclination and the periastron angle. The tracks ask for angles of their own.
thread_local KeptSineCosine KeptOrbitAngle, KeptNodeAngle, KeptInclination, KeptPeriastron;

}  // namespace

double OrbitRadiusAt(const SimulationState& state, double angle) {
  const long double e = state.Eccentricity;
  const long double d = 1 + KeptOrbitAngle.Cosine(angle) * e;
  const long double q = 1 / (1 + e);
  const long double n = q * (1 - e * e);
  return static_cast<double>(n / d);
}

void AdvanceOrbit(SimulationState& state) {
  const long double e = state.Eccentricity;
  const long double theta = state.TrueAnomaly;
  const long double s = std::sqrt(1 - e * e);
  const long double p = s * (s * s);
  const long double root = 1 + KeptOrbitAngle.Cosine(theta) * e;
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
  const long double cosine = KeptNodeAngle.Cosine(theta + omega), sine = KeptNodeAngle.Sine(theta + omega);
  state.PulsarPos.x = cosine * (state.PulsarScale * radius);
  state.PulsarPos.y = sine * (state.PulsarScale * radius);
  state.PulsarPos.z = 0;
  state.CompanionPos.x = cosine * (state.CompanionScale * radius);
  state.CompanionPos.y = sine * (state.CompanionScale * radius);
}

void UpdateRadialVelocity(SimulationState& state) {
  const long double e = state.Eccentricity;
  const long double i = state.Inclination;
  const long double theta = state.TrueAnomaly;
  const long double omega = state.PeriastronAngle;
  const long double a = (KeptInclination.Sine(i) * state.MassB) / std::sqrt(1 - e * e);
  const long double b = KeptNodeAngle.Cosine(theta + omega) + KeptPeriastron.Cosine(omega) * e;
  state.RadialVelocity = static_cast<double>(b * a);
}

ChartPoint ChartPointOf(const SimulationState& state, long double time, double velocity) {
  const long double rowScale = 2 * static_cast<long double>(state.ChartScale);
  return {Nearest(time * ChartColumnsPerTime, ChartOriginColumn),
          Nearest(rowScale * velocity, ChartOriginRow)};
}

// ChartScale must not be 0, its value in an empty record, since the row offset is divided by it.
ChartValue ChartValueAt(const SimulationState& state, double column, double row) {
  const long double rowScale = 2 * static_cast<long double>(state.ChartScale);
  return {(column - ChartOriginColumn) / static_cast<long double>(ChartColumnsPerTime),
          static_cast<double>((row - ChartOriginRow) / rowScale)};
}

void OrbitTick(SimulationState& state) {
  AdvanceOrbit(state);
  UpdateBodyPositions(state);
  // Must precede the new velocity and time, because it is the end of the last segment and the
  // start of the next.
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

// For a changed eccentricity or periastron angle: the stars move to the new ellipse without
// advancing.
void RecomputeBodies(SimulationState& state) {
  UpdateOrbitRadius(state);
  UpdateBodyPositions(state);
}
