// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "tests/support/startrun.h"
#include "view/chart.h"
#include "view/orbittimer.h"
#include "view/scenedrawing.h"

namespace {

// The scene at start-up: 45°, "sichtbar" selected, both markers placed.
struct BenchScene {
  BenchScene() {
    InitSimulation(state, 62, -1);
    SetInclinationDegrees(state, 45);
    surface.SetPaintHandler([this] { PaintBox1Paint(scene); });
    PlacePulsar(scene, 100, 0, 0);
    PlaceCompanion(scene, -100, 0, 0);
    surface.Refresh();
  }
  SimulationState state;
  SceneSurface surface;
  Scene scene{state, surface, [] { return true; }, [] { return 45; }};
};

}  // namespace

static void BM_DrawOrbitTracks(benchmark::State& run) {
  BenchScene bench;
  for (auto _ : run) {
    DrawOrbitTracks(bench.scene);
    benchmark::DoNotOptimize(bench.surface.Screen().constBits());
  }
}
BENCHMARK(BM_DrawOrbitTracks);

static void BM_SceneRefresh(benchmark::State& run) {
  BenchScene bench;
  for (auto _ : run) {
    bench.surface.Refresh();
    benchmark::DoNotOptimize(bench.surface.Screen().constBits());
  }
}
BENCHMARK(BM_SceneRefresh);

// What the orbit timer costs without the window each tick: the model step, both markers, the
// chart segment and the stacking, then the markers' boxes repaint.
static void BM_OrbitTimerTickRepaint(benchmark::State& run) {
  BenchScene bench;
  QImage chart = LoadChartPicture();
  StartRun(bench.state);
  for (auto _ : run) {
    OrbitTimerTick(bench.scene, chart);
    bench.surface.RepaintMarkedRegions();
    benchmark::DoNotOptimize(bench.surface.Screen().constBits());
  }
}
BENCHMARK(BM_OrbitTimerTickRepaint);
