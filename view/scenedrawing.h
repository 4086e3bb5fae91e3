// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing operations of the scene: orbit tracks, frame of the orbital plane and centre dot
// as transient content on the paint box's canvas, the two star markers and their stacking.

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "sim/simulationstate.h"
#include "view/projection.h"
#include "view/scenesurface.h"

// The pulsar's places along its track, in model units, for one shape of the orbit, and the same
// turned by one inclination. Neither depends on the view turn, so the turn animation draws every
// frame from them. The companion's places are the pulsar's negated, bit for bit.
struct TrackPlaces {
  double eccentricity = std::numeric_limits<double>::quiet_NaN();
  double periastronAngle = 0;
  double pulsarScale = 0;
  std::vector<std::pair<double, double>> places;
  double inclination = std::numeric_limits<double>::quiet_NaN();
  std::vector<InclinedPoint> inclined;
};

// What FrameCornersView was last turned from, and the pixels of its corners. The frame is
// composed again with every repainted region, a few times per tick, nearly always at the same
// angles.
struct TurnedFrame {
  double inclination = std::numeric_limits<double>::quiet_NaN();
  double viewTurn = 0;
  FrameTable corners = {};
  std::array<ScenePixel, 4> pixels = {};
};

// The projection at the angles it was last made for: each tick places both markers at the same
// angles, and making it takes four long-double sines and cosines.
struct KeptProjection {
  double inclination = std::numeric_limits<double>::quiet_NaN();
  double viewTurn = 0;
  std::optional<ViewProjection> projection;
};

struct Scene {
  SimulationState& state;
  SceneSurface& surface;
  std::function<bool()> frameShown;          // "sichtbar" selected
  std::function<int()> inclinationPosition;  // inclination scroll bar, degrees
  TrackPlaces trackPlaces = {};
  TurnedFrame turnedFrame = {};
  KeptProjection keptProjection = {};
};

inline constexpr Colour TrackColour = 0x808080;
inline constexpr Colour FrameColour = 0xC0C0C0;
inline constexpr Colour CentreMarkColour = 0xFF0000;

// Both tracks, 3142 angles from 0 in steps of 0.002, the companion's pixel before the pulsar's.
void DrawOrbitTracks(Scene& scene);
void DrawPlaneFrame(Scene& scene);
// The blue dot at the centre of mass, only with the inclination scroll bar at −90 or 90.
void DrawCentreMark(Scene& scene);
// The marker's centre goes to the projected place: left first, then top.
void PlacePulsar(Scene& scene, double x, double y, double z);
void PlaceCompanion(Scene& scene, double x, double y, double z);
// Both markers at the stars' present places, the pulsar's first; the companion shares the
// pulsar's z (model units).
void PlaceBothMarkers(Scene& scene);
// Brings the nearer star's marker to the front.
void StackMarkers(Scene& scene);
// The paint box's paint handler: the frame when "sichtbar" is selected.
void PaintBox1Paint(Scene& scene);
