// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbittimer.h"

#include "chart.h"
#include "orbit.h"

// The model steps first, because markers, segment and stacking all read the state it leaves.
QRect OrbitTimerTick(Scene& scene, QImage& chart) {
  OrbitTick(scene.state);
  PlaceBothMarkers(scene);
  const QRect written = PlotVelocitySegment(scene.state, chart);
  StackMarkers(scene);
  return written;
}
