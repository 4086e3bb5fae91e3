#include "readouts.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "nearest.h"

namespace {

std::optional<std::string>& CurrentSeparator() {
  static std::optional<std::string> separator;
  return separator;
}

// Read without touching the process-wide locale, which the window toolkit owns.
std::string EnvironmentDecimalSeparator() {
  locale_t environment = newlocale(LC_NUMERIC_MASK, "", locale_t{});
  if (environment == locale_t{}) return ".";  // locale named in the environment is not installed
  std::string separator = nl_langinfo_l(RADIXCHAR, environment);
  freelocale(environment);
  return separator.empty() ? "." : separator;
}

}  // namespace

std::string InclinationText(int position) { return std::to_string(position); }

std::string EccentricityText(const SimulationState& state) {
  char digits[32];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), state.Eccentricity,
                                    std::chars_format::general, 15);
  std::string text(digits, result.ptr);
  if (const auto point = text.find('.'); point != std::string::npos)
    text.replace(point, 1, DecimalSeparator());
  return text;
}

std::string PeriastronText(const SimulationState& state) {
  return std::to_string(Nearest(static_cast<long double>(state.PeriastronAngle) * 180 / Pi + 180)) + "\u00B0";
}

const std::string& DecimalSeparator() {
  auto& separator = CurrentSeparator();
  if (!separator) separator = EnvironmentDecimalSeparator();
  return *separator;
}

void RefreshDecimalSeparator() { CurrentSeparator() = EnvironmentDecimalSeparator(); }
