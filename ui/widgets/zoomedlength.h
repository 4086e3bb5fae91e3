// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

// A length at the zoom `factor`, rounded half to even.
inline int ZoomedLength(int length, double factor) { return static_cast<int>(std::lrint(length * factor)); }
