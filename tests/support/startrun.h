// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The model's part of "Start", for tests and benchmarks that run the orbit without the window.

#include "sim/simulationstate.h"

// The next trace colour (black on odd starts, blue on even), chart time 0 and the orbit angle at
// apastron, π. The window's handler does the same between its drawing steps.
inline void StartRun(SimulationState& state) {
  ++state.StartCount;
  state.ChartPenColor = state.StartCount % 2 != 0 ? TraceBlack : TraceBlue;
  state.ChartTime = 0;
  state.TrueAnomaly = static_cast<double>(Pi);
}
