#pragma once
// Texts of the three readout boxes.

#include <string>

#include "simulationstate.h"

// The inclination scroll bar's position in decimal, no unit: "45", "-90".
std::string InclinationText(int position);

// Eccentricity with 15 significant digits, trailing zeros dropped, in the user's decimal
// separator: "0,62", "0,1", "0" under German settings.
std::string EccentricityText(const SimulationState& state);

// Periastron angle shifted by 180° and rounded to whole degrees, with the degree sign: "179°".
std::string PeriastronText(const SimulationState& state);

// The decimal separator that EccentricityText uses. It is read from the environment's numeric
// locale on first use; the window layer calls RefreshDecimalSeparator when the system announces
// a change of its number format.
const std::string& DecimalSeparator();
void RefreshDecimalSeparator();
