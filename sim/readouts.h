// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the three readout boxes.

#include <string>
#include <string_view>

#include "simulationstate.h"

// The inclination scroll bar's position in decimal, no unit: "45", "-90".
std::string InclinationText(int position);

// Eccentricity with 15 significant digits, trailing zeros dropped, with the given decimal
// separator (the user's): "0,62", "0,1", "0" with ",".
std::string EccentricityText(const SimulationState& state, std::string_view decimalSeparator);

// Periastron angle shifted by 180° and rounded to whole degrees, with the degree sign: "179°".
std::string PeriastronText(const SimulationState& state);
