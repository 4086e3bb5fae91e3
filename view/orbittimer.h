// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The orbit timer's tick, one place for the window's handler, the soak test and the benchmarks.

#include <QImage>
#include <QRect>

#include "view/scenedrawing.h"
#include "view/velocitychart.h"

// One tick in its fixed order: the model step (OrbitTick), both markers placed, the chart segment
// drawn, the markers restacked. Returns the chart pixels written.
// Into the window's chart, which also keeps the tick's measurements:
QRect OrbitTimerTick(Scene& scene, VelocityChart& chart);
// Into a bare chart picture (Format_RGB32), which keeps nothing else:
QRect OrbitTimerTick(Scene& scene, QImage& chart);
