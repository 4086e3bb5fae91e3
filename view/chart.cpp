// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/chart.h"

#include <algorithm>
#include <cmath>

#include "sim/nearest.h"
#include "sim/orbit.h"
#include "view/bitmappicture.h"

// The named values of the line are doubles; each formula is evaluated with a 64-bit mantissa and
// rounded once when it is stored.
using Extended = long double;

namespace {

// v − trunc(v) is exact. It takes an extended value so that a sum can keep its 64-bit mantissa.
Extended Frac(Extended v) { return v - std::trunc(v); }

double Weight(double fraction, double gap) { return static_cast<double>(Extended{fraction} * gap); }

Colour BlendChannels(Colour old, Colour pen, double c) {
  const Extended keep = 1 - Extended{c};
  Colour blended = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const Extended mixed = keep * ((old >> shift) & 0xFF) + Extended{c} * ((pen >> shift) & 0xFF);
    blended |= static_cast<Colour>(Nearest(mixed) & 0xFF) << shift;
  }
  return blended;
}

// Where the run of line[start]'s colour ends. The chart's runs are long: eight pixels are
// compared at a time, without a branch among them.
int RunEnd(const QRgb* line, int start, int width) {
  constexpr int Block = 8;
  const QRgb colour = line[start];
  int x = start + 1;
  for (; x + Block <= width; x += Block) {
    QRgb differ = 0;
    for (int k = 0; k < Block; ++k) differ |= line[x + k] ^ colour;
    if (differ != 0) break;
  }
  while (x < width && line[x] == colour) ++x;
  return x;
}

}  // namespace

QImage LoadChartPicture() { return LoadResourcePicture(QStringLiteral(":/assets/chart.bmp")); }

void SaveChartBackground(SimulationState& state, const QImage& chart) {
  RgbBitmap& background = state.ChartBackground;
  background = {ChartWidth, ChartControlHeight, {}, {}};
  background.rowStart.reserve(ChartControlHeight);
  const int width = std::min(chart.width(), background.width);
  const int height = std::min(chart.height(), background.height);
  const QRgb* above = nullptr;
  for (int y = 0; y < background.height; ++y) {
    const auto* line = y < height ? reinterpret_cast<const QRgb*>(chart.constScanLine(y)) : nullptr;
    if (above && line && std::equal(line, line + width, above)) {
      background.rowStart.push_back(background.rowStart.back());
      continue;
    }
    background.rowStart.push_back(background.runs.size());
    // Beyond the picture the copy is black.
    int x = 0;
    if (line) {
      while (x < width) {
        const int start = x;
        x = RunEnd(line, x, width);
        background.runs.push_back({FromQRgb(line[start]), x - start});
      }
    }
    if (x < background.width) background.runs.push_back({0, background.width - x});
    above = line;
  }
}

void RestoreChart(const SimulationState& state, QImage& chart) {
  const RgbBitmap& background = state.ChartBackground;
  const int width = std::min(chart.width(), background.width);
  const int height = std::min(chart.height(), background.height);
  PictureRows rows(chart);
  for (int y = 0; y < height; ++y) {
    QRgb* line = rows[y];
    if (background.RepeatsRowAbove(y)) {
      std::copy(rows[y - 1], rows[y - 1] + width, line);
      continue;
    }
    int x = 0;
    for (std::size_t run = background.rowStart[static_cast<std::size_t>(y)]; x < width; ++run) {
      const int end = std::min(x + background.runs[run].length, width);
      std::fill(line + x, line + end, ToQRgb(background.runs[run].colour));
      x = end;
    }
  }
}

QRect PlotVelocitySegment(const SimulationState& state, QImage& chart) {
  const ChartPoint next = ChartPointOf(state, state.ChartTime, state.RadialVelocity);
  PixelCanvas canvas(chart);
  return DrawSmoothLine(canvas, state.ChartPenColor, state.ChartPrevX, state.ChartPrevY, next.column,
                        next.row);
}

QRect DrawSmoothLine(PixelCanvas& canvas, Colour pen, double x0, double y0, double x1, double y1) {
  double dx = static_cast<double>(Extended{x1} - x0);
  double dy = static_cast<double>(Extended{y1} - y0);
  SmoothLine line{canvas, pen, std::fabs(dx) < std::fabs(dy)};
  if (line.steep) {
    SwapReals(x0, y0);
    SwapReals(x1, y1);
    SwapReals(dx, dy);
  }
  // Swapping the ends would flip the sign of dx and dy alike; the gradient stays.
  if (x1 < x0) {
    SwapReals(x0, x1);
    SwapReals(y0, y1);
  }
  if (dx == 0) dx = 0.00001;  // both ends coincide: gradient 0, one pixel
  const double gradient = static_cast<double>(Extended{dy} / dx);

  double xend = Nearest(x0);
  double yend = static_cast<double>(y0 + gradient * (Extended{xend} - x0));
  double xgap = InvFrac(static_cast<double>(Extended{x0} + 0.5));
  const double xpxl1 = xend;
  const double ypxl1 = std::floor(yend);
  PlotBlendedPixel(line, xpxl1, ypxl1, Weight(InvFrac(yend), xgap));
  PlotBlendedPixel(line, xpxl1, ypxl1 + 1, Weight(Frac(yend), xgap));
  double intery = static_cast<double>(Extended{yend} + gradient);

  xend = Nearest(x1);
  yend = static_cast<double>(y1 + gradient * (Extended{xend} - x1));
  xgap = static_cast<double>(Frac(Extended{x1} + 0.5));  // unlike the first end, no double sum
  const double xpxl2 = xend;
  const double ypxl2 = std::floor(yend);
  PlotBlendedPixel(line, xpxl2, ypxl2, Weight(InvFrac(yend), xgap));
  PlotBlendedPixel(line, xpxl2, ypxl2 + 1, Weight(Frac(yend), xgap));

  // The intercept is carried forward, not recomputed from x, so its rounding accumulates.
  for (double x = xpxl1 + 1; x < xpxl2; x += 1) {
    const double row = std::floor(intery);
    PlotBlendedPixel(line, x, row, InvFrac(intery));
    PlotBlendedPixel(line, x, row + 1, Frac(intery));
    intery = static_cast<double>(Extended{intery} + gradient);
  }
  return line.written;
}

void PlotBlendedPixel(SmoothLine& line, double x, double y, double c) {
  const int column = Nearest(line.steep ? y : x);
  const int row = Nearest(line.steep ? x : y);
  // Outside, the read would give white and the write would do nothing: nothing to compute.
  if (!line.canvas.Contains(column, row)) return;
  line.canvas.SetPixel(column, row, BlendChannels(line.canvas.Pixel(column, row), line.pen, c));
  line.written |= QRect(column, row, 1, 1);
}

double InvFrac(double v) { return static_cast<double>(1 - Extended{Frac(v)}); }

void SwapReals(double& a, double& b) { std::swap(a, b); }
