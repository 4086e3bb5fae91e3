// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/scenedrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/orbit.h"
#include "tests/view/scenetestsupport.h"
#include "view/projection.h"

namespace {

// Exercises drawing into the scene: orbit tracks, plane frame, markers and centre mark. The
// fixture joins a SimulationState and a SceneSurface through a Scene, and the tests change the
// state, call a drawing function and inspect either the recorded pixel writes or the screen.
// Tracks and the centre mark are drawn straight onto the screen and vanish at the next repaint of
// their area, while the frame returns through the paint handler. Marker moves show only after
// Refresh or RepaintMarkedRegions.
constexpr Colour Yellow = 0x00FFFF;
constexpr Colour Grey = 0x9E9E9E;

// One watched SetPixel call. Position and colour are compared together, so two recordings are
// equal only if the same writes came in the same order.
struct PixelWrite {
  int x, y;
  Colour colour;
  friend bool operator==(const PixelWrite&, const PixelWrite&) = default;
};

// The scene as the window sets it up: start values, 45° inclination, "sichtbar" selected and
// the paint handler installed.
class SceneTest : public testing::Test {
 protected:
  SceneTest() {
    InitSimulation(state, 62, -1);
    SetInclinationDegrees(state, 45);
    // The handler runs during repaints, not here. It reaches the scene through the fixture, so it
    // picks up whatever the test has changed by then.
    surface.SetPaintHandler([this] { PaintBox1Paint(scene); });
  }

  // Returns the SetPixel calls made while drawing runs, in call order and with repeated pixels
  // kept, so the length counts writes and not distinct pixels.
  std::vector<PixelWrite> RecordWrites(const std::function<void()>& drawing) {
    std::vector<PixelWrite> writes;
    surface.Canvas().SetPixelWatcher([&](int x, int y, Colour c) { writes.push_back({x, y, c}); });
    drawing();
    // The watcher refers to the local vector, so it must be gone before this function returns; a
    // later SetPixel would otherwise write to a dead object.
    surface.Canvas().SetPixelWatcher(nullptr);
    return writes;
  }

  SimulationState state;
  SceneSurface surface;
  bool frameShown = true;
  int inclinationPosition = 45;
  // Declared last because it is built on the state and surface above. The two callbacks read the
  // fields at each call, so a test changes frameShown or inclinationPosition by plain assignment.
  Scene scene{state, surface, [this] { return frameShown; }, [this] { return inclinationPosition; }};
};

// A marker box is 16 pixels wide and its place is the top left corner, so 8 is taken off both
// coordinates. The point (60, 80) projects to (308, 195), which puts the box at (300, 187).
TEST_F(SceneTest, MarkersAreCentredOnTheirStars) {
  PlacePulsar(scene, 100, 0, 0);
  PlaceCompanion(scene, -100, 0, 0);
  EXPECT_EQ(surface.Place(SceneItem::Shape2), QPoint(342, 242));
  EXPECT_EQ(surface.Place(SceneItem::Shape1), QPoint(142, 242));
  PlacePulsar(scene, 60, 80, 0);
  EXPECT_EQ(surface.Place(SceneItem::Shape2), QPoint(300, 187));
}

TEST_F(SceneTest, TrackStartsWithTheCompanionAtAngleZero) {
  SetEccentricityPercent(state, 70);
  SetPeriastronDegrees(state, 0);
  const double trueAnomaly = state.TrueAnomaly;
  const auto writes = RecordWrites([this] { DrawOrbitTracks(scene); });
  ASSERT_EQ(writes.size(), 6284u);
  // The first pair belongs to angle 0: companion and pulsar 18 pixels to either side of the
  // centre, companion first.
  EXPECT_EQ(writes[0], (PixelWrite{232, 250, TrackColour}));
  EXPECT_EQ(writes[1], (PixelWrite{268, 250, TrackColour}));
  for (const PixelWrite& write : writes) {
    EXPECT_EQ(write.colour, TrackColour);
    // The watcher only reports calls; this confirms that the pixels reached the screen.
    EXPECT_EQ(ColourAt(surface.Screen(), write.x, write.y), TrackColour);
  }
  // Drawing runs through its own angles and must not move the stars along their orbit.
  EXPECT_EQ(state.TrueAnomaly, trueAnomaly);
}

TEST_F(SceneTest, EachAngleSetsOnePixelPerTrackOppositeTheOther) {
  SetInclinationDegrees(state, 90);  // face-on: the pixel is the rounded position
  const auto writes = RecordWrites([this] { DrawOrbitTracks(scene); });
  ASSERT_EQ(writes.size(), 6284u);
  for (std::size_t k = 0; k < writes.size(); k += 2) {
    // Opposite points lie equally far from 250 on either side. Rounding keeps the sum at 500 even
    // for ties, because 250 is even: 250.5 and 249.5 both go to 250.
    EXPECT_EQ(writes[k].x + writes[k + 1].x, 500) << k;
    EXPECT_EQ(writes[k].y + writes[k + 1].y, 500) << k;
  }
}

// The three numbers are the eccentricity in percent, the periastron in degrees and the inclination
// in degrees. Both tests below run over the same shapes.
class TrackCountTest : public SceneTest, public testing::WithParamInterface<std::array<int, 3>> {};

// Steps of 0.002 from 0 up to 6.283 give 3142 angles, the last being 6.282, with two pixels each.
// The count must not depend on shape, inclination or view turn.
TEST_P(TrackCountTest, Runs3142Angles) {
  const auto [eccentricity, periastron, inclination] = GetParam();
  SetEccentricityPercent(state, eccentricity);
  SetPeriastronDegrees(state, periastron);
  SetInclinationDegrees(state, inclination);
  state.ViewTurn = 0.7;
  EXPECT_EQ(RecordWrites([this] { DrawOrbitTracks(scene); }).size(), 2u * 3142u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TrackCountTest,
                         testing::Values(std::array{0, 0, 45}, std::array{62, -1, 45},
                                         std::array{70, 180, -90}, std::array{70, -180, 0},
                                         std::array{1, 97, 13}));

// The tracks point by point as the model describes them: at each angle the companion's place,
// the pulsar's negated, then the pulsar's, each through ProjectPoint. Whatever the drawing keeps
// or shares between points and frames, it must set exactly these pixels in this order.
TEST_P(TrackCountTest, EveryPixelIsTheProjectedPlaceOfItsAngle) {
  const auto [eccentricity, periastron, inclination] = GetParam();
  SetEccentricityPercent(state, eccentricity);
  SetPeriastronDegrees(state, periastron);
  SetInclinationDegrees(state, inclination);
  // The same scene is drawn again after each change of view turn, so anything kept from the
  // previous drawing and not renewed would show up as a wrong pixel.
  for (const double viewTurn :
       {0.0, 0.7, static_cast<double>(HalfPi), 0.5 * static_cast<double>(PiOver100)}) {
    state.ViewTurn = viewTurn;
    std::vector<PixelWrite> expected;
    double angle = 0;
    do {
      const long double scaled = state.PulsarScale * static_cast<long double>(OrbitRadiusAt(state, angle));
      const long double turned = angle + static_cast<long double>(state.PeriastronAngle);
      // Multiplied in long double and only then narrowed to double. Narrowing earlier could move a
      // point lying close to a rounding border.
      const double px = static_cast<double>(std::cos(turned) * scaled);
      const double py = static_cast<double>(std::sin(turned) * scaled);
      for (const double sign : {-1.0, 1.0}) {
        const ScenePixel pixel = ProjectPoint(state, sign * px, sign * py, 0);
        expected.push_back({pixel.x, pixel.y, TrackColour});
      }
      // The sum is narrowed to double at every step, so its small errors build up. Computing the
      // angle as step number times 0.002 would give slightly different values and possibly other
      // pixels.
      angle = static_cast<double>(angle + 0.002L);
    } while (angle <= 6.283L);
    EXPECT_EQ(RecordWrites([this] { DrawOrbitTracks(scene); }), expected) << "view turn " << viewTurn;
  }
}

TEST_F(SceneTest, RefreshLeavesTheFrameOnlyWhenShown) {
  for (const bool shown : {true, false}) {
    frameShown = shown;
    // Only the scroll bar position is set to its end, which makes the centre mark appear. The
    // state stays at 45°, so the frame corners below keep their usual places.
    inclinationPosition = 90;
    DrawOrbitTracks(scene);
    DrawPlaneFrame(scene);
    PlacePulsar(scene, 100, 0, 0);
    PlaceCompanion(scene, -100, 0, 0);
    // Makes sure there is something to wipe; without tracks and a mark on the screen the
    // comparison after Refresh would prove nothing.
    ASSERT_GT(CountColour(surface.Screen(), TrackColour), 0);
    ASSERT_GT(CountColour(surface.Screen(), CentreMarkColour), 0);

    surface.Refresh();
    // The same layout, never drawn on.
    SimulationState freshState = state;
    SceneSurface fresh;
    // Shares the callbacks of the first scene, so both surfaces agree on whether the frame is
    // shown.
    Scene freshScene{freshState, fresh, scene.frameShown, scene.inclinationPosition};
    fresh.SetPaintHandler([&] { PaintBox1Paint(freshScene); });
    fresh.SetPlace(SceneItem::Shape1, 142, 242);
    fresh.SetPlace(SceneItem::Shape2, 342, 242);
    fresh.Refresh();
    EXPECT_EQ(surface.Screen(), fresh.Screen()) << "shown " << shown;
    EXPECT_EQ(CountColour(surface.Screen(), TrackColour), 0);
    EXPECT_EQ(CountColour(surface.Screen(), CentreMarkColour), 0);
    for (const QPoint corner : {QPoint(20, 444), QPoint(57, 87), QPoint(443, 87), QPoint(480, 444)})
      EXPECT_EQ(ColourAt(surface.Screen(), corner.x(), corner.y()), shown ? FrameColour : 0u);
    if (!shown) {
      EXPECT_EQ(CountColour(surface.Screen(), FrameColour), 0);
    }
  }
}

TEST_F(SceneTest, RetainedAndDrawnFrameCoverTheSamePixels) {
  // Hidden first, so that the empty picture has no frame and the direct drawing can be told apart
  // from the one the paint handler makes.
  frameShown = false;
  surface.Refresh();
  const QImage empty = surface.Screen().copy();
  DrawPlaneFrame(scene);
  const QRegion drawn = DifferingPixels(empty, surface.Screen());

  frameShown = true;
  surface.Refresh();
  EXPECT_EQ(DifferingPixels(empty, surface.Screen()), drawn);
  // A closed outline through the corners: the long sides run along rows 87 and 444.
  EXPECT_EQ(drawn.intersected(QRect(0, 87, 500, 1)), QRegion(57, 87, 387, 1));
}

TEST_F(SceneTest, MarkerMoveWipesItsBoxesAfterTheHandlerAndNothingElse) {
  PlacePulsar(scene, 100, 0, 0);
  PlaceCompanion(scene, -100, 0, 0);
  surface.Refresh();
  // With the whole screen covered, each pixel that is composed anew differs from before, so the
  // comparison shows exactly what was repainted.
  CoverWithTransient(surface);
  const QPoint from = surface.Place(SceneItem::Shape2);

  PlacePulsar(scene, 98, 20, 0);  // left and up
  DrawOrbitTracks(scene);         // drawn after the move, still wiped by the repaint
  const QImage drawn = surface.Screen().copy();
  surface.RepaintMarkedRegions();

  // Left moves first, then top: the box between counts as new, then as old.
  const QPoint to = surface.Place(SceneItem::Shape2);
  ASSERT_NE(to.x(), from.x());
  ASSERT_NE(to.y(), from.y());
  const QRegion boxes = QRegion(QRect(from, QSize(16, 16))) +
                        QRegion(QRect(QPoint(to.x(), from.y()), QSize(16, 16))) +
                        QRegion(QRect(to, QSize(16, 16)));
  EXPECT_EQ(DifferingPixels(drawn, surface.Screen()), boxes);
}

// The order lists items from the bottom to the top, as PaintOrder returns them.
struct StackCase {
  bool turned;
  long double x, y;
  std::array<SceneItem, 6> order;
};

class StackTest : public SceneTest, public testing::WithParamInterface<StackCase> {};

// Unturned, the sign of y decides and a negative y puts the pulsar in front. Turned, the sign of x
// decides and a positive x sends the pulsar right to the back.
TEST_P(StackTest, NearerMarkerOnTop) {
  const StackCase& c = GetParam();
  state.SceneTurned = c.turned;
  state.ViewTurn = c.turned ? 0.3 : 1.2;  // the rule looks at neither angle
  state.PulsarPos = {c.x, c.y, 0};
  StackMarkers(scene);
  EXPECT_EQ(surface.PaintOrder(), c.order);
}

using enum SceneItem;
constexpr std::array<SceneItem, 6> PulsarOnTop{Shape1, PaintBox1, Image3, Image4, Image2, Shape2};
// Bringing Shape1 to the front of the starting order leaves Shape2 just above the paint box, so
// the pulsar still covers the frame here, unlike in PulsarAtBottom.
constexpr std::array<SceneItem, 6> CompanionOnTop{PaintBox1, Shape2, Image3, Image4, Image2, Shape1};
constexpr std::array<SceneItem, 6> PulsarAtBottom{Shape2, PaintBox1, Image3, Image4, Image2, Shape1};

INSTANTIATE_TEST_SUITE_P(
    BothSceneStates, StackTest,
    testing::Values(StackCase{false, 50, -1e-9L, PulsarOnTop},
                    StackCase{false, -50, 0, CompanionOnTop},  // a tie goes to the companion
                    StackCase{false, -50, 30, CompanionOnTop}, StackCase{true, 1e-9L, -80, PulsarAtBottom},
                    StackCase{true, 0, 80, PulsarOnTop},  // a tie goes to the pulsar
                    StackCase{true, -30, 80, PulsarOnTop}));

TEST_F(SceneTest, CompositionFollowsThePaintOrder) {
  // Both markers centred on the frame corner (443, 87), where two frame lines meet.
  surface.SetPlace(SceneItem::Shape2, 435, 79);
  surface.Refresh();
  EXPECT_EQ(ColourAt(surface.Screen(), 443, 87), Grey) << "pulsar above the paint box";

  state.SceneTurned = true;
  state.PulsarPos = {10, 0, 0};
  StackMarkers(scene);  // pulsar to the back: under the frame
  surface.RepaintMarkedRegions();
  EXPECT_EQ(ColourAt(surface.Screen(), 443, 87), FrameColour);
  // Inside the marker's disc but on neither frame line, so the pulsar shows through where the
  // frame sets no pixel.
  EXPECT_EQ(ColourAt(surface.Screen(), 438, 92), Grey);

  surface.SetPlace(SceneItem::Shape1, 435, 79);
  surface.RepaintMarkedRegions();
  EXPECT_EQ(ColourAt(surface.Screen(), 443, 87), Yellow) << "companion brought to front";
  EXPECT_EQ(ColourAt(surface.Screen(), 438, 92), Yellow);
}

class CentreMarkTest : public SceneTest, public testing::WithParamInterface<int> {};

TEST_P(CentreMarkTest, DotOnlyAtEitherEnd) {
  inclinationPosition = GetParam();
  const bool expected = std::abs(GetParam()) == 90;
  surface.Refresh();
  const QImage before = surface.Screen().copy();
  // Placing a marker also draws the centre mark at once, without a repaint. The moved marker
  // itself does not show yet, so the dot is the only difference.
  PlacePulsar(scene, 100, 0, 0);
  const QRegion dot = QRegion(249, 248, 2, 1) + QRegion(248, 249, 4, 2) + QRegion(249, 251, 2, 1);
  EXPECT_EQ(DifferingPixels(before, surface.Screen()), expected ? dot : QRegion());
  EXPECT_EQ(CountColour(surface.Screen(), CentreMarkColour), expected ? 12 : 0);
}

INSTANTIATE_TEST_SUITE_P(ScrollBarPositions, CentreMarkTest, testing::Values(-90, -89, 0, 89, 90));

// Pen colour and width stay on the canvas between drawings, so DrawPlaneFrame has to set both
// itself.
TEST_F(SceneTest, FrameAfterTheCentreMarkIsStillOnePixelWide) {
  frameShown = false;
  surface.Refresh();
  const QImage empty = surface.Screen().copy();
  DrawPlaneFrame(scene);
  const QRegion alone = DifferingPixels(empty, surface.Screen());

  inclinationPosition = -90;
  DrawCentreMark(scene);
  surface.Refresh();  // wipes the dot; the canvas keeps its blue pen, 2 wide
  DrawPlaneFrame(scene);
  EXPECT_EQ(DifferingPixels(empty, surface.Screen()), alone);
}

}  // namespace
