// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/realunits.h"

#include <cmath>
#include <cstdlib>

#include "sim/nearest.h"
#include "sim/orbit.h"

namespace {

// A text minus sign, the counterpart of the "+" in front of a velocity.
constexpr std::string_view Minus = "\u2212";

std::string SignOf(long long value, std::string_view plus) {
  return std::string(value < 0 ? Minus : value > 0 ? plus : "");
}

}  // namespace

long double HoursSinceStart(long double chartTime) {
  return chartTime / ModelOrbitChartTime * OrbitalPeriodHours;
}

// The model's velocity amplitude is K = MassB · sin i / √(1 − e²) model units. The pulsar's is
//   K = 2π · a_p sin i / (Pb · √(1 − e²))
// with a_p sin i = 2.3418 light-seconds = 702 054 km (Hulse & Taylor 1975, ApJ 195, L51;
// Weisberg & Taylor 2005), e = 0.6171 and Pb = 27 906.98 s: K = 200.875 km/s. Taken at the
// measured inclination, i = 47°, and the model's eccentricity at start-up, 0.62, the model's
// K is 100 · 0.731354 / 0.784602 = 93.2134 units, so one unit is 200.875 / 93.2134 = 2.15500 km/s.
double KilometresPerSecondPerModelUnit() {
  static const double perUnit = [] {
    constexpr long double LightSecondKm = 299792.458L;
    constexpr long double ProjectedSemiMajorAxisKm = 2.3418L * LightSecondKm;
    constexpr long double Eccentricity = 0.6171L;
    constexpr long double PeriodSeconds = OrbitalPeriodHours * 3600;
    const long double pulsarK =
        2 * Pi * ProjectedSemiMajorAxisKm / (PeriodSeconds * std::sqrt(1 - Eccentricity * Eccentricity));
    SimulationState model;
    ResetMasses(model);
    SetInclinationDegrees(model, 47);
    SetEccentricityPercent(model, 62);
    const long double e = model.Eccentricity;
    const long double modelK =
        model.MassB * std::sin(static_cast<long double>(model.Inclination)) / std::sqrt(1 - e * e);
    return static_cast<double>(pulsarK / modelK);
  }();
  return perUnit;
}

double KilometresPerSecondTowardsObserver(double radialVelocity) {
  return -radialVelocity * KilometresPerSecondPerModelUnit();
}

ChartReading ChartReadingAt(const SimulationState& state, double column, double row) {
  const ChartValue value = ChartValueAt(state, column, row);
  return {static_cast<double>(HoursSinceStart(value.time)),
          KilometresPerSecondTowardsObserver(value.velocity)};
}

std::string ChartReadoutText(const ChartReading& reading, std::string_view decimalSeparator) {
  // 64 bits, so that the size of a saturated 32-bit value fits.
  const long long tenths = Nearest(static_cast<long double>(reading.hours) * 10);
  const long long speed = Nearest(reading.kilometresPerSecond);
  std::string text = "t = " + SignOf(tenths, "") + std::to_string(std::llabs(tenths) / 10) +
                     std::string(decimalSeparator) + std::to_string(std::llabs(tenths) % 10) +
                     " h \u00B7 v = " + SignOf(speed, "+") + std::to_string(std::llabs(speed)) + " km/s";
  if (speed > 0) text += " (zum Beobachter)";
  if (speed < 0) text += " (vom Beobachter weg)";
  return text;
}
