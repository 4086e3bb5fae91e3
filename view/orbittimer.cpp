// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/orbittimer.h"

#include "sim/orbit.h"
#include "view/chart.h"

QRect OrbitTimerTick(Scene& scene, QImage& chart) {
  OrbitTick(scene.state);
  PlaceBothMarkers(scene);
  const QRect written = PlotVelocitySegment(scene.state, chart);
  StackMarkers(scene);
  return written;
}
