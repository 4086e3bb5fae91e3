// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The orbit timer's tick, one place for the window's handler, the soak test and the benchmarks.

#include <QImage>
#include <QRect>

#include "view/scenedrawing.h"

// One tick in its fixed order: the model step (OrbitTick), both markers placed, the chart segment
// drawn into `chart` (Format_RGB32), the markers restacked. Returns the chart pixels written.
QRect OrbitTimerTick(Scene& scene, QImage& chart);
