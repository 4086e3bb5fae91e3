// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/pagefit.h"

// Keeps the content at full size, whatever the two sizes are.
double ShrinkingFactor(QSize, QSize) { return 1; }
