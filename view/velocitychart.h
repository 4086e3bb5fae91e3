// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The velocity chart as one thing: its picture, the pixels changed since the chart's view last
// showed them, and the measurements behind the curves drawn since it was last cleared. The window's
// handlers call its operations by their own names; saving, printing, reading values off and the
// words for screen readers take this object. The copy that clears the chart is kept where the
// model keeps it, in SimulationState::ChartBackground.

#include <QImage>
#include <QRect>
#include <QString>
#include <cstddef>

#include "view/measurements.h"

class VelocityChart {
 public:
  // The start-up picture: the two axes and their labels.
  VelocityChart();

  const QImage& Picture() const { return picture_; }
  const MeasurementLog& Measurements() const { return measurements_; }
  // The index of the first row of the last run drawn; the rows' count when there are none.
  std::size_t LastRunStart() const;

  // Once, before any segment: the start-up picture becomes state.ChartBackground.
  void SaveChartBackground(SimulationState& state) const;
  // Every pixel back to its start-up colour, and no measurements. The chart values are not
  // touched, so a running curve goes on where it is.
  void RestoreChart(const SimulationState& state);
  // The segment of the tick that OrbitTick has just made, and its row of measurements. Returns
  // the pixels written, inside the picture.
  QRect PlotVelocitySegment(const SimulationState& state);
  // Throws ClipboardError when the clipboard cannot be taken; the chart never changes.
  void CopyChartToClipboard() const;

  // The pixels changed since the last call, for a partial repaint; empty when none.
  QRect TakeChanged();

  // What the chart shows, in words for screen readers: the runs drawn and the extremes of the
  // last one. `runsStarted` tells an empty chart before the first run from a cleared one.
  QString Description(int runsStarted) const;

 private:
  QImage picture_;
  QRect changed_;
  MeasurementLog measurements_;
};
