// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Model coordinates to scene pixels: a turn of the orbital plane by the inclination about the
// horizontal x axis, a turn of the whole scene by the view turn about the vertical axis, then a
// central projection from an eye 2000 units in front of the picture plane onto the scene, with
// the model origin at pixel (250, 250).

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

// The sines and cosines of both angles, taken once so that a drawing of many points need not
// compute them per point. Gives the same pixels as ProjectPoint.
class ViewProjection {
 public:
  explicit ViewProjection(const SimulationState& state);
  ScenePixel Project(double x, double y, double z) const { return ProjectInclined(Incline(x, y, z)); }
  // The two halves of Project: the turn by the inclination, then the rest.
  InclinedPoint Incline(double x, double y, double z) const;
  ScenePixel ProjectInclined(const InclinedPoint& point) const;

 private:
  long double cosInclination_, sinInclination_, cosViewTurn_, sinViewTurn_;
};

ScenePixel ProjectPoint(const SimulationState& state, double x, double y, double z);

// Turns the four FrameCorners into FrameCornersView (h, d, v), rounding every intermediate value
// to an integer, so the frame may land a pixel away from where ProjectPoint would put a corner.
void TurnFrameCorners(SimulationState& state);

// h horizontal, d depth (positive away from the viewer), v vertical (upward).
ScenePixel ApplyPerspective(int h, int d, long double v);
