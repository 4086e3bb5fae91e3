// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the three readout boxes.

#include <string>
#include <string_view>

#include "sim/simulationstate.h"

// The inclination scroll bar's position in decimal, no unit: "45", "-90".
std::string InclinationText(int position);

// Eccentricity with 15 significant digits, trailing zeros dropped, with the given decimal
// separator (the user's): "0,62", "0,1", "0" with ",".
std::string EccentricityText(const SimulationState& state, std::string_view decimalSeparator);
std::string EccentricityText(double eccentricity, std::string_view decimalSeparator);

// The number the periastron readout shows: the angle shifted by 180°, rounded to whole degrees.
int PeriastronDegrees(const SimulationState& state);

// That number with the degree sign: "179°".
std::string PeriastronText(const SimulationState& state);

// The inclination in whole degrees, the position of the scroll bar that set it.
int InclinationDegrees(const SimulationState& state);
