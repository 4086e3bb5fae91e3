#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "orbit.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

static void BM_OrbitTick(benchmark::State& run) {
  SimulationState state;
  InitSimulation(state, 62, -1);
  SetInclinationDegrees(state, 45);
  const long before = allocations.load();
  for (auto _ : run) {
    OrbitTick(state);
    benchmark::DoNotOptimize(state);
  }
  const long allocated = allocations.load() - before;
  run.counters["allocations"] = static_cast<double>(allocated);
  if (allocated != 0) run.SkipWithError("OrbitTick allocated memory");
}
BENCHMARK(BM_OrbitTick);
