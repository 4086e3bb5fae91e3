// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/readouts.h"

#include <charconv>
#include <cmath>

#include "sim/nearest.h"

// Formats the state's eccentricity and angles for display, turning stored radians back into whole
// degrees; the periastron text is built on the periastron number.
std::string InclinationText(int position) { return std::to_string(position); }

std::string EccentricityText(const SimulationState& state, std::string_view decimalSeparator) {
  return EccentricityText(state.Eccentricity, decimalSeparator);
}

std::string EccentricityText(double eccentricity, std::string_view decimalSeparator) {
  char digits[32];
  const auto result =
      std::to_chars(std::begin(digits), std::end(digits), eccentricity, std::chars_format::general, 15);
  std::string text(digits, result.ptr);
  // to_chars writes '.' whatever the locale, so only that one character is exchanged; "0" has none
  // and stays as it is.
  if (const auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, decimalSeparator);
  return text;
}

int PeriastronDegrees(const SimulationState& state) {
  // A stored −1° gives −1 + 180 = 179; rounding absorbs the error of the radian conversion.
  return Nearest(static_cast<long double>(state.PeriastronAngle) * 180 / Pi + 180);
}

std::string PeriastronText(const SimulationState& state) {
  return std::to_string(PeriastronDegrees(state)) + "\u00B0";
}

int InclinationDegrees(const SimulationState& state) {
  return Nearest(static_cast<long double>(state.Inclination) * 180 / Pi);
}
