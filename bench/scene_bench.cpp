#include <benchmark/benchmark.h>

#include "orbit.h"
#include "scenedrawing.h"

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

// What the orbit timer costs the scene each tick: both markers move, then their boxes repaint.
static void BM_MarkerTickRepaint(benchmark::State& run) {
  BenchScene bench;
  for (auto _ : run) {
    OrbitTick(bench.state);
    PlacePulsar(bench.scene, static_cast<double>(bench.state.PulsarPos.x),
                static_cast<double>(bench.state.PulsarPos.y), static_cast<double>(bench.state.PulsarPos.z));
    PlaceCompanion(bench.scene, static_cast<double>(bench.state.CompanionPos.x),
                   static_cast<double>(bench.state.CompanionPos.y), static_cast<double>(bench.state.PulsarPos.z));
    StackMarkers(bench.scene);
    bench.surface.RepaintMarkedRegions();
    benchmark::DoNotOptimize(bench.surface.Screen().constBits());
  }
}
BENCHMARK(BM_MarkerTickRepaint);
