// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/scenedrawing.h"

#include <cmath>
#include <cstdlib>

#include "sim/orbit.h"
#include "view/projection.h"

namespace {

constexpr int MarkerHalf = 8;

ScenePixel FramePixel(const IntTriple& view) { return ApplyPerspective(view[0], view[1], view[2]); }

// Left first, then top: each is a move of its own and marks its old and new box.
void CentreMarker(SceneSurface& surface, SceneItem marker, ScenePixel centre) {
  surface.SetLeft(marker, centre.x - MarkerHalf);
  surface.SetTop(marker, centre.y - MarkerHalf);
}

const ViewProjection& Projection(Scene& scene) {
  KeptProjection& kept = scene.keptProjection;
  const SimulationState& state = scene.state;
  if (!(kept.inclination == state.Inclination && kept.viewTurn == state.ViewTurn) || !kept.projection) {
    kept.inclination = state.Inclination;
    kept.viewTurn = state.ViewTurn;
    kept.projection.emplace(state);
  }
  return *kept.projection;
}

}  // namespace

void DrawOrbitTracks(Scene& scene) {
  const SimulationState& state = scene.state;
  TrackPlaces& track = scene.trackPlaces;
  if (track.eccentricity != state.Eccentricity || track.periastronAngle != state.PeriastronAngle ||
      track.pulsarScale != state.PulsarScale) {
    track.eccentricity = state.Eccentricity;
    track.periastronAngle = state.PeriastronAngle;
    track.pulsarScale = state.PulsarScale;
    track.places.clear();
    track.inclination = std::numeric_limits<double>::quiet_NaN();
    const long double omega = state.PeriastronAngle;
    double angle = 0;
    do {
      const long double radius = OrbitRadiusAt(state, angle);
      const long double scaled = state.PulsarScale * radius;
      // One call for both: glibc's sincosl gives bit for bit what sinl and cosl give, in half the time.
      long double sine, cosine;
      sincosl(angle + omega, &sine, &cosine);
      track.places.emplace_back(static_cast<double>(cosine * scaled), static_cast<double>(sine * scaled));
      angle = static_cast<double>(angle + 0.002L);
    } while (angle <= 6.283L);
  }
  const ViewProjection& projection = Projection(scene);
  if (!(track.inclination == state.Inclination)) {
    track.inclination = state.Inclination;
    track.inclined.clear();
    for (const auto& [px, py] : track.places) track.inclined.push_back(projection.Incline(px, py, 0));
  }
  // Every step of the projection is odd in the point (the turns are linear, and nearest() rounds
  // ties to even, which is symmetric), up to the perspective: the companion's h, d and v are the
  // pulsar's negated, and only its factor, column and row are its own.
  RepeatingPerspective companionView, pulsarView;
  scene.surface.Canvas().SetPixels(TrackColour, [&](auto plot) {
    for (const InclinedPoint& pulsar : track.inclined) {
      const auto [h, d] = projection.TurnInclined(pulsar);
      const ScenePixel companion = companionView.Apply(-h, -d, -pulsar.b);
      plot(companion.x, companion.y);
      const ScenePixel own = pulsarView.Apply(h, d, pulsar.b);
      plot(own.x, own.y);
    }
  });
}

void DrawPlaneFrame(Scene& scene) {
  SimulationState& state = scene.state;
  TurnedFrame& turned = scene.turnedFrame;
  // Only TurnFrameCorners writes FrameCornersView: at the same angles it would write the same.
  if (!(turned.inclination == state.Inclination && turned.viewTurn == state.ViewTurn &&
        turned.corners == state.FrameCorners)) {
    TurnFrameCorners(state);
    turned = {state.Inclination, state.ViewTurn, state.FrameCorners, {}};
    for (std::size_t k = 0; k < turned.pixels.size(); ++k)
      turned.pixels[k] = FramePixel(state.FrameCornersView[k]);
  }
  SceneCanvas& canvas = scene.surface.Canvas();
  canvas.SetPenWidth(1);
  canvas.SetPenColor(FrameColour);
  canvas.MoveTo(turned.pixels[0].x, turned.pixels[0].y);
  for (const std::size_t k : {1, 2, 3, 0}) canvas.LineTo(turned.pixels[k].x, turned.pixels[k].y);
}

void DrawCentreMark(Scene& scene) {
  if (std::abs(scene.inclinationPosition()) < 90) return;
  SceneCanvas& canvas = scene.surface.Canvas();
  canvas.SetPenColor(CentreMarkColour);
  canvas.SetPenWidth(2);
  canvas.Ellipse(248, 248, 252, 252);
}

void PlacePulsar(Scene& scene, double x, double y, double z) {
  // The dot goes on before the marker moves, so the marker's repaint may wipe it.
  const ScenePixel centre = Projection(scene).Project(x, y, z);
  DrawCentreMark(scene);
  CentreMarker(scene.surface, SceneItem::Shape2, centre);
}

void PlaceCompanion(Scene& scene, double x, double y, double z) {
  CentreMarker(scene.surface, SceneItem::Shape1, Projection(scene).Project(x, y, z));
}

void PlaceBothMarkers(Scene& scene) {
  const ExtendedPoint3& pulsar = scene.state.PulsarPos;
  const ExtendedPoint2& companion = scene.state.CompanionPos;
  const double z = static_cast<double>(pulsar.z);
  PlacePulsar(scene, static_cast<double>(pulsar.x), static_cast<double>(pulsar.y), z);
  PlaceCompanion(scene, static_cast<double>(companion.x), static_cast<double>(companion.y), z);
}

void StackMarkers(Scene& scene) {
  const SimulationState& state = scene.state;
  SceneSurface& surface = scene.surface;
  // Unturned, depth follows y (cos of the inclination is never negative); turned, it follows x.
  // At equal depth the companion wins unturned and the pulsar turned.
  if (state.SceneTurned) {
    if (state.PulsarPos.x > 0) {
      surface.BringToFront(SceneItem::Shape1);
      surface.SendToBack(SceneItem::Shape2);
    } else {
      surface.BringToFront(SceneItem::Shape2);
    }
  } else if (state.PulsarPos.y < 0) {
    surface.BringToFront(SceneItem::Shape2);
  } else {
    surface.BringToFront(SceneItem::Shape1);
  }
}

void PaintBox1Paint(Scene& scene) {
  if (scene.frameShown()) DrawPlaneFrame(scene);
}
