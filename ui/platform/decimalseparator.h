// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's decimal separator, which the eccentricity readout shows.

#include <string>

// Read from the numeric locale that the environment names (LC_ALL, LC_NUMERIC, LANG) without
// touching the process-wide locale, which the window toolkit owns; "." when that locale is not
// installed. On Windows it comes from the user's regional settings instead, in the browser from its
// language. The window reads it again when the system announces a change of the number format.
std::string EnvironmentDecimalSeparator();
