// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The velocity chart: a 488 × 408 picture that starts with the two axes and their labels and
// collects one anti-aliased segment of the radial-velocity curve per orbit tick, until it is
// cleared from the copy taken at start-up. It can be handed to the system clipboard.

#include <QImage>
#include <QRect>
#include <stdexcept>

#include "sim/simulationstate.h"
#include "view/pixelcanvas.h"

inline constexpr int ChartWidth = 488, ChartHeight = 408;
// The picture control is one row taller than the picture; the background copy has its size.
inline constexpr int ChartControlHeight = 409;

// The copy to the clipboard failed; the text is the one the user sees.
class ClipboardError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The start-up chart, embedded in the program, as QImage::Format_RGB32.
QImage LoadChartPicture();

// Keeps the start-up chart in state.ChartBackground, as runs of one colour (488 × 409; the row
// below the picture is black and never shown). Called once, before any segment is drawn.
void SaveChartBackground(SimulationState& state, const QImage& chart);

// Puts every pixel of the chart back to its start-up colour. The chart values are not touched,
// so a running curve goes on where it is.
void RestoreChart(const SimulationState& state, QImage& chart);

// Draws the segment from (ChartPrevX, ChartPrevY) to the chart point of ChartTime and
// RadialVelocity in ChartPenColor. `chart` must be Format_RGB32. Returns the pixels written,
// clipped to the picture, for a partial repaint.
QRect PlotVelocitySegment(const SimulationState& state, QImage& chart);

// What PlotBlendedPixel needs of the DrawSmoothLine call it works for.
struct SmoothLine {
  PixelCanvas& canvas;
  Colour pen;
  bool steep;       // x is the row, y the column
  QRect written{};  // pixels written so far, inside the picture
};

// Xiaolin Wu's anti-aliased line, blending every touched pixel with what is already there.
// Pixels outside the canvas are dropped. Returns the pixels written inside the canvas.
QRect DrawSmoothLine(PixelCanvas& canvas, Colour pen, double x0, double y0, double x1, double y1);

// Blends the pen into the pixel at major-axis coordinate x and minor-axis coordinate y with
// weight c, channel by channel, rounding half to even and keeping the low 8 bits.
void PlotBlendedPixel(SmoothLine& line, double x, double y, double c);

// 1 − (v − trunc(v)): for a negative v that is not whole this is above 1.
double InvFrac(double v);
void SwapReals(double& a, double& b);

// Replaces the system clipboard's content with the chart (PNG, BMP and Qt's other picture
// formats; in the browser PNG). Throws ClipboardError when the clipboard cannot be taken; the chart
// never changes.
void CopyChartToClipboard(const QImage& chart);
