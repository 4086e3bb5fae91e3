// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one record of everything the simulation knows, and its start-up values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A colour 0xBBGGRR: red in the low byte, blue in the high byte.
using Colour = std::uint32_t;

inline constexpr Colour TraceBlack = 0x000000;
inline constexpr Colour TraceBlue = 0xFF0000;

// π and the multiples the model uses, each correctly rounded to a 64-bit mantissa
// (not derived from a rounded π, which would be off in the last bit for π/100 and π/200).
inline constexpr long double Pi = 3.14159265358979323846264338327950288L;
inline constexpr long double TwoPi = 6.28318530717958647692528676655900577L;
inline constexpr long double HalfPi = 1.57079632679489661923132169163975144L;
inline constexpr long double PiOver100 = 0.0314159265358979323846264338327950288L;
inline constexpr long double PiOver200 = 0.0157079632679489661923132169163975144L;

// Model coordinates: centre of mass at the origin, x and y in the orbital plane, z normal to it.
struct ExtendedPoint3 {
  long double x = 0, y = 0, z = 0;
};
struct ExtendedPoint2 {
  long double x = 0, y = 0;
};

// Integer (x, y, z) of a frame corner in model units, or its turned (h, d, v).
using IntTriple = std::array<int, 3>;
using FrameTable = std::array<IntTriple, 4>;

// A 24-bit picture kept as runs of one Colour, row by row from the top left. A row like the one
// above it shares that row's runs. A picture of a few flat colours, as the chart's background
// is, takes a small part of the room of its pixels.
struct RgbBitmap {
  struct Run {
    Colour colour = 0;
    int length = 0;
  };
  int width = 0;
  int height = 0;
  std::vector<Run> runs;              // each row's runs, left to right, together as long as the width
  std::vector<std::size_t> rowStart;  // per row, the index of its first run

  bool Empty() const { return rowStart.empty(); }
  // Row `y` repeats the row above it.
  bool RepeatsRowAbove(int y) const;
  // The pixel at (x, y), inside the picture.
  Colour Pixel(int x, int y) const;
};

// All members start at zero (the empty record); InitSimulation gives them their start values.
// Angles in radians, positions in model units (one unit is one scene pixel at depth 0).
struct SimulationState {
  bool SceneTurned = false;
  double Inclination = 0;     // tilt of the orbital plane, −π/2 … π/2
  double ViewTurn = 0;        // turn of the whole scene about the vertical axis
  RgbBitmap ChartBackground;  // untouched copy of the start-up chart, 488 × 409
  double MassA = 0;
  double MassB = 0;  // also the amplitude factor of the radial velocity
  double CompanionScale = 0;
  double PulsarScale = 0;
  long double ChartTime = 0;  // grows by π/200 per orbit tick, never wrapped
  ExtendedPoint3 PulsarPos;
  ExtendedPoint2 CompanionPos;  // its z is PulsarPos.z wherever one is needed
  double RadialVelocity = 0;    // positive away from the observer
  FrameTable FrameCornersView{};
  FrameTable FrameCorners{};
  double TrueAnomaly = 0;     // orbit angle from periastron
  double OrbitRadius = 0;     // distance from the centre of mass, apastron = 1
  double OrbitFrequency = 0;  // orbits per tick of the mean motion
  double Eccentricity = 0;
  double PeriastronAngle = 0;
  double ChartScale = 0;        // a velocity v lies 2 × ChartScale × v rows below the time axis
  std::int32_t ChartPrevX = 0;  // chart pixel of the previous point
  std::int32_t ChartPrevY = 0;
  std::int32_t StartCount = 0;
  Colour ChartPenColor = TraceBlack;
};

// Start values. The positions are those of the eccentricity scroll bar (hundredths) and of the
// periastron scroll bar (degrees) in the window layout.
void InitSimulation(SimulationState& state, int eccentricityPosition, int periastronPosition);

// Masses 100 and 100; orbit scales −100 (companion) and +100 (pulsar). Idempotent.
void ResetMasses(SimulationState& state);

void SetInclinationDegrees(SimulationState& state, int position);   // −90 … 90
void SetEccentricityPercent(SimulationState& state, int position);  // 0 … 70
void SetPeriastronDegrees(SimulationState& state, int position);    // −180 … 180
