// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "sim/orbit.h"
#include "tests/support/startrun.h"
#include "view/chart.h"

// The steepest segments the chart gets, both found by scanning every setting of the scroll bars
// at inclination 90°. Each is drawn again and again on the same place; the cost does not depend
// on the colours already there.
namespace {

void PlotSegment(benchmark::State& run, const SimulationState& state) {
  QImage chart = LoadChartPicture();
  const int rows =
      std::abs(ChartPointOf(state, state.ChartTime, state.RadialVelocity).row - state.ChartPrevY);
  for (auto _ : run) {
    QRect written = PlotVelocitySegment(state, chart);
    benchmark::DoNotOptimize(written);
  }
  run.counters["rows"] = rows;
}

SimulationState AfterTicks(int eccentricity, int periastron, int ticks) {
  SimulationState state;
  InitSimulation(state, eccentricity, periastron);
  SetInclinationDegrees(state, 90);
  for (int tick = 0; tick < ticks; ++tick) OrbitTick(state);
  return state;
}

}  // namespace

// Within a run: e = 0.70, ω = −93°, near periastron, (116, 163) → (117, 197).
static void BM_PlotVelocitySegmentSteepestTick(benchmark::State& run) {
  PlotSegment(run, AfterTicks(70, -93, 127));
}
BENCHMARK(BM_PlotVelocitySegmentSteepestTick);

// "Start" after "Stop" at periastron (e = 0.49, ω = −7°): the new curve begins at the velocity
// left from the old one, (27, 407) → (28, 132).
static void BM_PlotVelocitySegmentRestartJump(benchmark::State& run) {
  SimulationState state = AfterTicks(49, -7, 128);
  StartRun(state);
  OrbitTick(state);
  PlotSegment(run, state);
}
BENCHMARK(BM_PlotVelocitySegmentRestartJump);
