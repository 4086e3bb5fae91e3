// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurements behind the velocity chart: one row for every orbit tick whose segment drew on
// the chart picture since the chart was last cleared, and their text as a spreadsheet reads it.

#include <QByteArray>
#include <cstdint>
#include <deque>
#include <string>

#include "sim/simulationstate.h"

struct Measurement {
  std::int32_t run = 0;        // StartCount of the run that drew it
  Colour colour = TraceBlack;  // its trace colour
  std::int64_t tick = 0;       // orbit ticks since the run's "Start"
  double chartTime = 0;        // model time, π/200 per tick
  double velocity = 0;         // RadialVelocity, positive away from the observer
  std::int32_t column = 0;     // chart pixel of the new point
  std::int32_t row = 0;
  // The orbit it was drawn with, as the readouts show it.
  int inclination = 0;  // degrees
  double eccentricity = 0;
  int periastron = 0;  // degrees, 180 more than the model's angle
};

// Every row is kept until the chart is cleared: a run draws at most about 650 ticks on the chart, 64
// bytes each, so even a day of runs without clearing takes a few dozen megabytes.
class MeasurementLog {
 public:
  // Takes the tick that OrbitTick and PlotVelocitySegment have just handled, when its segment
  // touches the chart picture.
  void Record(const SimulationState& state);
  void Clear() { rows_.clear(); }
  const std::deque<Measurement>& Rows() const { return rows_; }

 private:
  std::deque<Measurement> rows_;
};

// The rows as UTF-8 CSV with a German header row that names every unit, and CRLF line ends.
// Beside the model's own values: the time in hours since the run's "Start" and the velocity in
// km/s, positive towards the observer as the chart draws it upward. With the user's decimal
// separator "," fields are separated by ";" and numbers use ","; with any other, "," and ".".
QByteArray MeasurementsCsv(const std::deque<Measurement>& rows, const std::string& decimalSeparator);
