// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The model's chart time and radial velocity in the units of PSR 1913+16: hours since the run
// started, and km/s along the line of sight, positive towards the observer, the sense in which
// the chart's axis ("Geschwindigkeit des Sterns in Richtung des Beobachters") points upward.

#include <string>
#include <string_view>

#include "sim/simulationstate.h"

// Orbital period Pb = 0.322997448911 d (Weisberg & Taylor 2005), 7.7519 h.
inline constexpr long double OrbitalPeriodHours = 0.322997448911L * 24;
// Chart time of one orbit of the model: 250 ticks (1 / OrbitFrequency) of π/200 each.
inline constexpr long double ModelOrbitChartTime = 250 * PiOver200;

long double HoursSinceStart(long double chartTime);

// km/s for one model unit of RadialVelocity, about 2.155.
double KilometresPerSecondPerModelUnit();

// RadialVelocity (positive away from the observer) as km/s towards the observer.
double KilometresPerSecondTowardsObserver(double radialVelocity);

// What a place on the chart picture stands for in real units.
struct ChartReading {
  double hours = 0;
  double kilometresPerSecond = 0;  // towards the observer
};

// `column` and `row` on the 488 × 408 chart picture, between pixel centres if need be.
ChartReading ChartReadingAt(const SimulationState& state, double column, double row);

// "t = 3,2 h · v = +142 km/s (zum Beobachter)" with the user's decimal separator; "(vom Beobachter
// weg)" for a negative velocity and no direction where it reads 0. Hours to a tenth, km/s whole,
// both rounded half to even.
std::string ChartReadoutText(const ChartReading& reading, std::string_view decimalSeparator);
