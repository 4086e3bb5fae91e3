// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurements behind the velocity chart: one row for every orbit tick of the chart's time span
// since the chart was last cleared, on the picture or above or below it, and their text as a
// spreadsheet reads it.

#include <QByteArray>
#include <cstdint>
#include <deque>
#include <string>

#include "sim/orbit.h"
#include "sim/simulationstate.h"

struct Measurement {
  std::int32_t run = 0;        // StartCount of the run that drew it
  Colour colour = TraceBlack;  // its trace colour
  std::int64_t tick = 0;       // orbit ticks since the run's "Start"
  double chartTime = 0;        // model time, π/200 per tick
  double velocity = 0;         // RadialVelocity, positive away from the observer
  std::int32_t column = 0;     // chart pixel of the new point, outside the picture if need be
  std::int32_t row = 0;
  ChartPoint from;  // the point its segment began at: the tick's previous point
  // The orbit it was drawn with, as the readouts show it.
  int inclination = 0;  // degrees
  double eccentricity = 0;
  int periastron = 0;  // degrees, 180 more than the model's angle
};

// Every row is kept until the chart is cleared: a run spans at most 652 ticks of the chart's width,
// 72 bytes each, so even a day of runs without clearing takes a few dozen megabytes.
class MeasurementLog {
 public:
  // Takes the tick that OrbitTick and PlotVelocitySegment have just handled, when its segment
  // reaches into the picture's columns, however far above or below the picture it lies.
  void Record(const SimulationState& state);
  void Clear() { rows_.clear(); }
  const std::deque<Measurement>& Rows() const { return rows_; }

 private:
  std::deque<Measurement> rows_;
};

// The rows as CSV for a spreadsheet: UTF-8 with a byte-order mark, so that a spreadsheet on Windows
// reads the umlauts and "π", a German header row that names every unit, and CRLF line ends. First
// what a pupil reads: the run, the time in hours since its "Start", the velocity in km/s, positive
// towards the observer as the chart draws it upward, and the orbit as the readouts showed it; then
// the curve's colour and the model's own values, its velocity in the same sense. With the user's
// decimal separator "," fields are separated by ";" and numbers use ","; with any other, "," and ".".
QByteArray MeasurementsCsv(const std::deque<Measurement>& rows, const std::string& decimalSeparator);
