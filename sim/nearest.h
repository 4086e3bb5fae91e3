// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// nearest(q): the rule of every conversion of a real to a pixel.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// q rounded to the nearest integer, a half going to the even neighbour, plus `offset`, exact
// wherever the sum fits a 32-bit integer. Beyond that range the result saturates at the nearer
// end of it, and NaN gives the lower end: either lies outside every picture, so a point there
// draws nothing and nothing overflows. llrint rounds ties to even in the default rounding mode
// and, unlike nearbyint, does not save and restore the floating-point environment.
inline std::int32_t Nearest(long double q, std::int32_t offset = 0) {
  constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
  constexpr long double WideLimit = 0x1p62L;  // llrint's range, with room for the offset
  if (!(q < WideLimit)) return q > 0 ? Highest : Lowest;
  if (q <= -WideLimit) return Lowest;
  return static_cast<std::int32_t>(std::clamp<long long>(std::llrint(q) + offset, Lowest, Highest));
}

// Nearest(q) for a q that is slow to compute (long double is done in software in the browser),
// given `close`, a double that misses q by far less than NearSlack: a few double operations on
// values below NearRange do. The integer nearest to `close`, or nothing where a tie lies within the
// slack and only q can tell.
inline constexpr double NearRange = 0x1p20;
inline constexpr double NearSlack = 0x1p-20;  // over a thousand times such operations' error there
inline std::optional<std::int32_t> NearestIfClear(double close) {
  if (!(std::fabs(close) < NearRange)) return std::nullopt;
  std::int32_t below = static_cast<std::int32_t>(close);  // towards zero, then down: floor inline
  below -= below > close;
  const double above = close - below;  // exact
  if (std::fabs(above - 0.5) <= NearSlack) return std::nullopt;
  return below + (above > 0.5);
}
