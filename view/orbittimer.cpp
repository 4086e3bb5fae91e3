// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/orbittimer.h"

#include "sim/orbit.h"
#include "view/chart.h"

namespace {

// Both OrbitTimerTick overloads run the same sequence here and differ only in the callback that
// draws the chart segment; the model steps first, so markers, segment and stacking see the new
// state.
template <typename PlotSegment>
QRect Tick(Scene& scene, PlotSegment plotSegment) {
  OrbitTick(scene.state);
  PlaceBothMarkers(scene);
  const QRect written = plotSegment();
  StackMarkers(scene);
  return written;
}

}  // namespace

QRect OrbitTimerTick(Scene& scene, VelocityChart& chart) {
  return Tick(scene, [&] { return chart.PlotVelocitySegment(scene.state); });
}

QRect OrbitTimerTick(Scene& scene, QImage& chart) {
  return Tick(scene, [&] { return PlotVelocitySegment(scene.state, chart); });
}
