// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/projection.h"

#include <cmath>
#include <optional>

#include "sim/nearest.h"

namespace {

// Turns model points into scene pixels in stages: Incline gives doubles, TurnInclined rounds h and
// d to integers, and ApplyPerspective divides by a factor that grows with depth. A ViewProjection
// takes the sines and cosines of the state's angles at construction, so a change of either angle
// needs a new one. TurnFrameCorners goes its own way, rounding after each turn and storing the
// result in the state.
constexpr long double EyeDistance = 2000;

}  // namespace

ViewProjection::ViewProjection(const SimulationState& state)
    : cosInclination_(std::cos(static_cast<long double>(state.Inclination))),
      sinInclination_(std::sin(static_cast<long double>(state.Inclination))),
      cosViewTurn_(std::cos(static_cast<long double>(state.ViewTurn))),
      sinViewTurn_(std::sin(static_cast<long double>(state.ViewTurn))),
      cosViewTurnRounded_(static_cast<double>(cosViewTurn_)),
      sinViewTurnRounded_(static_cast<double>(sinViewTurn_)) {}

InclinedPoint ViewProjection::Incline(double x, double y, double z) const {
  return {x, static_cast<double>(cosInclination_ * y - sinInclination_ * z),
          static_cast<double>(sinInclination_ * y + cosInclination_ * z)};
}

ScenePixel ViewProjection::ProjectInclined(const InclinedPoint& point) const {
  const auto [h, d] = TurnInclined(point);
  return ApplyPerspective(h, d, point.b);
}

std::pair<int, int> ViewProjection::TurnInclined(const InclinedPoint& point) const {
  if constexpr (DoublesFirst) return TurnInclinedDoublesFirst(point);
  return {Nearest(cosViewTurn_ * point.x - sinViewTurn_ * point.a),
          Nearest(sinViewTurn_ * point.x + cosViewTurn_ * point.a)};
}

// A double result counts only where NearestIfClear settles the rounding. Near a tie, or once |x| +
// |a| reaches NearRange, the value is computed again in long double, separately for h and d.
std::pair<int, int> ViewProjection::TurnInclinedDoublesFirst(const InclinedPoint& point) const {
  std::optional<int> h, d;
  if (std::fabs(point.x) + std::fabs(point.a) < NearRange) {
    h = NearestIfClear(cosViewTurnRounded_ * point.x - sinViewTurnRounded_ * point.a);
    d = NearestIfClear(sinViewTurnRounded_ * point.x + cosViewTurnRounded_ * point.a);
  }
  return {h ? *h : Nearest(cosViewTurn_ * point.x - sinViewTurn_ * point.a),
          d ? *d : Nearest(sinViewTurn_ * point.x + cosViewTurn_ * point.a)};
}

ScenePixel ProjectPoint(const SimulationState& state, double x, double y, double z) {
  return ViewProjection(state).Project(x, y, z);
}

void TurnFrameCorners(SimulationState& state) {
  const long double inclination = state.Inclination;
  const long double viewTurn = state.ViewTurn;
  const long double cosI = std::cos(inclination), sinI = std::sin(inclination);
  const long double cosV = std::cos(viewTurn), sinV = std::sin(viewTurn);
  for (std::size_t k = 0; k < state.FrameCorners.size(); ++k) {
    const auto [x, y, z] = state.FrameCorners[k];
    // At an inclination of 30° the corner (0, 100, 0) gives a = 87, not 86.6, and the view turn
    // goes on from 87.
    const int a = Nearest(cosI * y - sinI * z);
    const int b = Nearest(sinI * y + cosI * z);
    const int h = Nearest(cosV * x - sinV * a);
    const int d = Nearest(sinV * x + cosV * a);
    state.FrameCornersView[k] = {h, d, b};
  }
}

ScenePixel ApplyPerspective(int h, int d, long double v) {
  // With d = 500, f is 1.25, so h = 100 lands in column 330 and v = 100 in row 170. d must stay
  // above −2000, where f reaches zero.
  const long double f = PerspectiveFactor(d);
  return {PerspectiveColumn(h, f), PerspectiveRow(v, f)};
}

// f stays at full width: rounded to a double it would move exact halves off their tie.
long double PerspectiveFactor(int d) { return d / EyeDistance + 1; }

int PerspectiveColumn(int h, long double factor) { return Nearest(h / factor + PerspectiveCentreX); }

// v points upward but rows count downward, hence the subtraction.
int PerspectiveRow(long double v, long double factor) { return Nearest(PerspectiveCentreY - v / factor); }
