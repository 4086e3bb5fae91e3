// SPDX-License-Identifier: GPL-3.0-or-later
// The orbit tick as the window runs it (model step, both markers placed, one chart segment, the
// markers stacked, the marked regions repainted), many times over and without a window: a lesson
// pressed into seconds, and runs that have gone on for a year and more. Meant for the build with
// AddressSanitizer and UndefinedBehaviorSanitizer; every tick is counted for allocations.
//
// PULSAR_SOAK_TICKS sets the ticks of the long run (default 10⁶); the far-out runs take a
// twentieth of it each.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "sim/orbit.h"
#include "tests/support/allocationcount.h"
#include "tests/support/startrun.h"
#include "view/chart.h"
#include "view/orbittimer.h"
#include "view/scenesurface.h"

namespace {

long long SoakTicks() {
  const char* text = std::getenv("PULSAR_SOAK_TICKS");
  return text ? std::atoll(text) : 1'000'000;
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Memory may grow by this much over a run, for the sanitizers' and the allocator's own books.
constexpr long GrowthLimitKiB = 1024;

// The window's state after start-up, without the window.
class Classroom {
 public:
  Classroom() {
    InitSimulation(state, 62, -1);
    SetInclinationDegrees(state, inclination_);
    SaveChartBackground(state, chart);
    surface.SetSize(SceneItem::Shape2, 16, 16);
    surface.SetSize(SceneItem::Shape1, 16, 16);
    surface.Refresh();
  }

  // "Start" with the scroll bars at the given places.
  void Start(int inclination, int eccentricity, int periastron, bool turned) {
    inclination_ = inclination;
    SetInclinationDegrees(state, inclination);
    SetEccentricityPercent(state, eccentricity);
    SetPeriastronDegrees(state, periastron);
    RecomputeBodies(state);
    state.SceneTurned = turned;
    state.ViewTurn = turned ? static_cast<double>(HalfPi) : 0.0;
    StartRun(state);
  }

  // One orbit tick; true when the segment drew on the chart.
  bool Tick() {
    const bool drawn = !OrbitTimerTick(scene, chart).isEmpty();
    surface.RepaintMarkedRegions();
    return drawn;
  }

  SimulationState state;
  SceneSurface surface;
  QImage chart = LoadChartPicture();
  Scene scene{.state = state,
              .surface = surface,
              .frameShown = [] { return true; },
              .inclinationPosition = [this] { return inclination_; }};

 private:
  int inclination_ = 45;
};

struct Figures {
  long long ticks = 0;
  double seconds = 0;
  long long allocations = 0;
  long residentBefore = 0;
  long residentAfter = 0;

  void Print(const char* what) const {
    std::printf("%s: %lld ticks in %.1f s (%.0f ns a tick), %lld allocations, VmRSS %ld KiB -> %ld KiB\n",
                what, ticks, seconds, seconds * 1e9 / static_cast<double>(ticks), allocations, residentBefore,
                residentAfter);
    std::fflush(stdout);
  }
};

// Runs `ticks` calls of `tick`, counting what they allocate and the time they take.
template <typename Tick>
Figures Measure(long long ticks, Tick tick) {
  Figures figures{.ticks = ticks, .residentBefore = ResidentKiB()};
  const long long allocationsBefore = AllocationCount;
  const auto began = std::chrono::steady_clock::now();
  for (long long i = 0; i < ticks; ++i) tick(i);
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  figures.allocations = AllocationCount - allocationsBefore;
  figures.residentAfter = ResidentKiB();
  return figures;
}

// A lesson pressed together: a new run every 1000 ticks with the scroll bars somewhere else each
// time, the scene turned every fourth run, the chart cleared every eighth.
TEST(OrbitSoak, ManyRunsDrawWithoutAllocatingOrGrowing) {
  constexpr long long RunTicks = 1000;
  Classroom room;
  long long drawnTicks = 0;
  const auto tick = [&](long long i) {
    if (i % RunTicks == 0) {
      const long long run = i / RunTicks;
      if (run % 8 == 7) RestoreChart(room.state, room.chart);
      room.Start(static_cast<int>(-90 + run * 7 % 181), static_cast<int>(run * 3 % 71),
                 static_cast<int>(-180 + run * 11 % 361), run % 4 == 3);
    }
    drawnTicks += room.Tick();
  };
  Measure(8 * RunTicks, tick);  // every kind of run once, and the allocator's first pages
  drawnTicks = 0;

  const Figures figures = Measure(SoakTicks(), tick);
  figures.Print("many runs");
  EXPECT_EQ(figures.allocations, 0);
  EXPECT_LT(figures.residentAfter - figures.residentBefore, GrowthLimitKiB);
  // The chart is 488 columns wide and a run moves 45 columns per π/200·200 ticks: 650 ticks of
  // every 1000 draw.
  EXPECT_GT(drawnTicks, figures.ticks / 2);
  EXPECT_LT(drawnTicks, figures.ticks * 7 / 10);
}

struct FarOut {
  const char* what;
  long double chartTime;
};

class FarOutChartTime : public testing::TestWithParam<FarOut> {};

// The chart keeps no points so far out: the curve draws nothing, the stars go on, and no
// conversion to a pixel overflows on the way.
TEST_P(FarOutChartTime, DrawsNothingAndKeepsTheStarsMoving) {
  Classroom room;
  room.Start(45, 62, -1, false);
  room.state.ChartTime = GetParam().chartTime;
  for (int i = 0; i < 1000; ++i) room.Tick();
  const QImage chart = room.chart.copy();
  const long double chartTimeBefore = room.state.ChartTime;
  long long drawnTicks = 0, markerMoves = 0;
  QPoint pulsarPlace = room.surface.Place(SceneItem::Shape2);

  const long long ticks = std::max(SoakTicks() / 20, 100'000LL);
  const Figures figures = Measure(ticks, [&](long long) {
    drawnTicks += room.Tick();
    const QPoint place = room.surface.Place(SceneItem::Shape2);
    markerMoves += place != pulsarPlace;
    pulsarPlace = place;
  });
  figures.Print(GetParam().what);
  EXPECT_EQ(drawnTicks, 0);
  EXPECT_EQ(room.chart, chart);
  EXPECT_GT(markerMoves, ticks / 2);
  EXPECT_GE(room.state.ChartTime, chartTimeBefore);
  EXPECT_EQ(figures.allocations, 0);
  EXPECT_LT(figures.residentAfter - figures.residentBefore, GrowthLimitKiB);
}

constexpr long double TicksPerYear = 100.0L * 3600 * 24 * 365;

INSTANTIATE_TEST_SUITE_P(Runs, FarOutChartTime,
                         testing::Values(FarOut{"crossing 2^30 columns", (0x1p30L - 100) / 45},
                                         FarOut{"crossing 2^31 columns", (0x1p31L - 100) / 45},
                                         FarOut{"beyond 2^31 columns", 0x1p31L / 45 + 1},
                                         FarOut{"a year at 100 ticks a second", TicksPerYear* PiOver200},
                                         FarOut{"a thousand years", 1000 * TicksPerYear* PiOver200},
                                         FarOut{"where a tick no longer adds to the chart time", 0x1p70L}),
                         [](const testing::TestParamInfo<FarOut>& info) {
                           return "Start" + std::to_string(info.index);
                         });

}  // namespace
