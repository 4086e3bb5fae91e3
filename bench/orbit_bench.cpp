// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "sim/orbit.h"
#include "tests/support/allocationcount.h"

// Times the model's tick, each going on from the state the last one left, and reports an error if
// the loop allocated memory.
static void BM_OrbitTick(benchmark::State& run) {
  SimulationState state;
  InitSimulation(state, 62, -1);
  SetInclinationDegrees(state, 45);
  const long before = AllocationCount.load();
  for (auto _ : run) {
    OrbitTick(state);
    benchmark::DoNotOptimize(state);
  }
  // Read before the counter is stored, since that may allocate.
  const long allocated = AllocationCount.load() - before;
  run.counters["allocations"] = static_cast<double>(allocated);
  if (allocated != 0) run.SkipWithError("OrbitTick allocated memory");
}
BENCHMARK(BM_OrbitTick);
