// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Model coordinates to scene pixels: a turn of the orbital plane by the inclination about the
// horizontal x axis, a turn of the whole scene by the view turn about the vertical axis, then a
// central projection from an eye 2000 units in front of the picture plane onto the scene, with
// the model origin at pixel (250, 250).

#include <limits>
#include <utility>

#include "sim/nearest.h"
#include "sim/simulationstate.h"

struct ScenePixel {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScenePixel&, const ScenePixel&) = default;
};

// A model point turned by the inclination: x as it was, a and b the turned y and z. A turn of the
// scene changes none of them, so a drawing repeated while the scene turns can keep them.
struct InclinedPoint {
  double x = 0;
  double a = 0;
  double b = 0;
};

// Where long double is done in software, wider than the x87's 64 bits (in the browser, on ARM), the
// drawings of many points settle each pixel in doubles first and in long double only near a tie
// (NearestIfClear): the same pixels in a fraction of the time.
inline constexpr bool DoublesFirst = std::numeric_limits<long double>::digits > 64;

// The sines and cosines of both angles, taken once so that a drawing of many points need not
// compute them per point. Gives the same pixels as ProjectPoint.
class ViewProjection {
 public:
  explicit ViewProjection(const SimulationState& state);
  ScenePixel Project(double x, double y, double z) const { return ProjectInclined(Incline(x, y, z)); }
  // The two halves of Project: the turn by the inclination, then the rest.
  InclinedPoint Incline(double x, double y, double z) const;
  ScenePixel ProjectInclined(const InclinedPoint& point) const;
  // The turn by the view turn with h and d rounded, as ProjectInclined takes them.
  std::pair<int, int> TurnInclined(const InclinedPoint& point) const;
  // The same, settled in doubles first; TurnInclined where DoublesFirst.
  std::pair<int, int> TurnInclinedDoublesFirst(const InclinedPoint& point) const;

 private:
  long double cosInclination_, sinInclination_, cosViewTurn_, sinViewTurn_;
  double cosViewTurnRounded_, sinViewTurnRounded_;  // rounded to doubles
};

ScenePixel ProjectPoint(const SimulationState& state, double x, double y, double z);

// Turns the four FrameCorners into FrameCornersView (h, d, v), rounding every intermediate value
// to an integer, so the frame may land a pixel away from where ProjectPoint would put a corner.
void TurnFrameCorners(SimulationState& state);

// The pixel of the model origin.
inline constexpr long double PerspectiveCentreX = 250;
inline constexpr long double PerspectiveCentreY = 250;

// h horizontal, d depth (positive away from the viewer), v vertical (upward).
ScenePixel ApplyPerspective(int h, int d, long double v);

// ApplyPerspective's steps: the factor of a depth, and the column and row it gives.
long double PerspectiveFactor(int d);
int PerspectiveColumn(int h, long double factor);
int PerspectiveRow(long double v, long double factor);
// The same settled in doubles first, given the factor rounded to a double as well.
inline int PerspectiveColumn(int h, long double factor, double rounded) {
  const auto column = NearestIfClear(h / rounded + static_cast<double>(PerspectiveCentreX));
  return column ? *column : PerspectiveColumn(h, factor);
}
inline int PerspectiveRow(double v, long double factor, double rounded) {
  const auto row = NearestIfClear(static_cast<double>(PerspectiveCentreY) - v / rounded);
  return row ? *row : PerspectiveRow(v, factor);
}

// ApplyPerspective for a run of points whose depth and column mostly repeat from one to the
// next, as along a track: the factor is kept while the depth stays, the column while both stay.
class RepeatingPerspective {
 public:
  ScenePixel Apply(int h, int d, double v) {
    if (d != depth_ || !known_) {
      depth_ = d;
      factor_ = PerspectiveFactor(d);
      if constexpr (DoublesFirst) rounded_ = static_cast<double>(factor_);
      across_ = h;
      column_ = Column(h);
      known_ = true;
    } else if (h != across_) {
      across_ = h;
      column_ = Column(h);
    }
    if constexpr (DoublesFirst) return {column_, PerspectiveRow(v, factor_, rounded_)};
    return {column_, PerspectiveRow(v, factor_)};
  }

 private:
  int Column(int h) const {
    if constexpr (DoublesFirst) return PerspectiveColumn(h, factor_, rounded_);
    return PerspectiveColumn(h, factor_);
  }

  bool known_ = false;
  int depth_ = 0, across_ = 0, column_ = 0;
  long double factor_ = 1;
  double rounded_ = 1;
};
