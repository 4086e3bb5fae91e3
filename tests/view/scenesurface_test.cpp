// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/scenesurface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/view/scenetestsupport.h"

namespace {

// Covers the surface that composes the scene from stacked items, and the canvas that draws on it.
// Changes to an item only mark its boxes; RepaintMarkedRegions or Refresh then composes them,
// calling the paint handler at the paint box's turn, and wipes whatever was drawn there directly.
// Screen changes are collected separately until they are taken for display. Many tests therefore
// first flood the screen with the Transient colour, make a change, repaint, and compare the
// pictures before and after.
constexpr Colour Black = 0x000000;
constexpr Colour Yellow = 0x00FFFF;
constexpr Colour Grey = 0x9E9E9E;
constexpr Colour PictureColour = 0x3366CC;

QImage SolidPicture(int width, int height, Colour colour) {
  // Format_RGB32 has no alpha, so the picture hides all that lies below it within its item.
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(ToQRgb(colour));
  return picture;
}

TEST(SceneSurfaceTest, MarkerIsASymmetricDiscFillingItsBox) {
  // Pixels left out at each end of the 16 rows, top to bottom.
  constexpr int insets[16] = {5, 3, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 2, 3, 5};
  SceneSurface surface;
  surface.SetPlace(SceneItem::Shape1, 100, 200);
  surface.SetPlace(SceneItem::Shape2, 300, 200);
  surface.Refresh();
  const QImage& screen = surface.Screen();
  // Runs one pixel beyond the box on each side, so a disc that spills over its 16 by 16 box fails
  // as well as one with a wrong edge.
  for (int row = -1; row <= 16; ++row) {
    for (int column = -1; column <= 16; ++column) {
      const bool inside = row >= 0 && row < 16 && column >= insets[row] && column < 16 - insets[row];
      EXPECT_EQ(ColourAt(screen, 100 + column, 200 + row), inside ? Yellow : Black)
          << "row " << row << ", column " << column;
      EXPECT_EQ(ColourAt(screen, 300 + column, 200 + row), inside ? Grey : Black)
          << "row " << row << ", column " << column;
    }
  }
}

TEST(SceneSurfaceTest, RefreshLeavesOnlyRetainedContent) {
  // The second surface is never drawn on and serves as the reference for what a scene without
  // transient drawing looks like.
  SceneSurface surface, untouched;
  int paints = 0;
  // Counts calls and draws nothing, so all that remains after Refresh comes from the items
  // themselves.
  surface.SetPaintHandler([&] { ++paints; });
  SceneCanvas& canvas = surface.Canvas();
  canvas.SetPixel(5, 5, Transient);
  canvas.SetPenColor(Transient);
  canvas.MoveTo(0, 0);
  canvas.LineTo(499, 679);
  canvas.Ellipse(40, 40, 90, 70);
  surface.MarkRegion({10, 10, 20, 20});
  ASSERT_GT(CountColour(surface.Screen(), Transient), 0);

  surface.Refresh();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(surface.Screen(), untouched.Screen());
  // Refresh composes everything, which includes the box marked above, so no mark may be left to
  // cause a second repaint.
  EXPECT_FALSE(surface.HasMarkedRegions());
}

// The light edge runs along the top and left and the dark one along the bottom and right, each one
// pixel wide: (1, 1) and (498, 678) are already background.
TEST(SceneSurfaceTest, BorderIsRaised) {
  SceneSurface surface;
  const QImage& screen = surface.Screen();
  EXPECT_EQ(ColourAt(screen, 0, 0), SceneSurface::BorderLight);
  EXPECT_EQ(ColourAt(screen, 250, 0), SceneSurface::BorderLight);
  EXPECT_EQ(ColourAt(screen, 0, 340), SceneSurface::BorderLight);
  EXPECT_EQ(ColourAt(screen, 499, 340), SceneSurface::BorderDark);
  EXPECT_EQ(ColourAt(screen, 250, 679), SceneSurface::BorderDark);
  EXPECT_EQ(ColourAt(screen, 1, 1), Black);
  EXPECT_EQ(ColourAt(screen, 498, 678), Black);
}

// An empty expected region means the change must mark nothing, for example because the item is
// hidden or already has that value.
struct MarkCase {
  std::string name;
  std::function<void(SceneSurface&)> change;
  QRegion expected;  // what the repaint wipes
};

class MarkTest : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkTest, RepaintWipesExactlyTheMarkedBoxesAndOnlyWhenAsked) {
  SceneSurface surface;
  CoverWithTransient(surface);
  // Taken as a separate copy, because Screen() goes on changing with the surface.
  const QImage before = surface.Screen().copy();
  GetParam().change(surface);
  EXPECT_EQ(surface.Screen(), before) << "nothing may change before the repaint";
  // A change without visible effect must not leave a mark either, or it would cost a needless
  // repaint.
  EXPECT_EQ(surface.HasMarkedRegions(), !GetParam().expected.isEmpty());

  surface.RepaintMarkedRegions();
  EXPECT_EQ(DifferingPixels(before, surface.Screen()), GetParam().expected);
  EXPECT_FALSE(surface.HasMarkedRegions());
}

// Shape1 starts at (52, 44) and Shape2 at (32, 40). A move marks the old box and the new one, a
// resize here the larger box. A new picture marks the item's own 321 columns although the picture
// has 326, and a box reaching out of the scene is cut: (490, -5) with size 30 by 10 becomes (490,
// 0) with 10 by 5.
INSTANTIATE_TEST_SUITE_P(
    Changes, MarkTest,
    testing::Values(
        MarkCase{"SamePlace", [](SceneSurface& s) { s.SetPlace(SceneItem::Shape1, 52, 44); }, {}},
        MarkCase{"Move", [](SceneSurface& s) { s.SetPlace(SceneItem::Shape1, 200, 300); },
                 QRegion(52, 44, 16, 16) + QRegion(200, 300, 16, 16)},
        MarkCase{"LeftThenTop",
                 [](SceneSurface& s) {
                   // Left and top are separate moves, so the box at (40, 40) is marked although
                   // the item is never meant to rest there.
                   s.SetLeft(SceneItem::Shape2, 40);
                   s.SetTop(SceneItem::Shape2, 50);
                 },
                 QRegion(32, 40, 16, 16) + QRegion(40, 40, 16, 16) + QRegion(40, 50, 16, 16)},
        MarkCase{"Resize", [](SceneSurface& s) { s.SetSize(SceneItem::Shape2, 20, 24); },
                 QRegion(32, 40, 20, 24)},
        MarkCase{"SameSize", [](SceneSurface& s) { s.SetSize(SceneItem::Shape2, 16, 16); }, {}},
        MarkCase{"BringToFront", [](SceneSurface& s) { s.BringToFront(SceneItem::Shape1); },
                 QRegion(52, 44, 16, 16)},
        MarkCase{"SendToBack", [](SceneSurface& s) { s.SendToBack(SceneItem::Shape2); },
                 QRegion(32, 40, 16, 16)},
        MarkCase{"AlreadyInFront", [](SceneSurface& s) { s.BringToFront(SceneItem::Image2); }, {}},
        MarkCase{"AlreadyAtBack", [](SceneSurface& s) { s.SendToBack(SceneItem::Shape1); }, {}},
        MarkCase{"Show", [](SceneSurface& s) { s.SetVisible(SceneItem::Image3, true); },
                 QRegion(188, 408, 120, 120)},
        MarkCase{"Hide", [](SceneSurface& s) { s.SetVisible(SceneItem::Image2, false); },
                 QRegion(81, 576, 321, 100)},
        MarkCase{"StillHidden", [](SceneSurface& s) { s.SetVisible(SceneItem::Image4, false); }, {}},
        MarkCase{"MoveHidden", [](SceneSurface& s) { s.SetPlace(SceneItem::Image3, 0, 0); }, {}},
        MarkCase{"NewPicture",
                 [](SceneSurface& s) { s.SetPicture(SceneItem::Image2, SolidPicture(326, 100, 0)); },
                 QRegion(81, 576, 321, 100)},
        MarkCase{"ClippedToTheScene", [](SceneSurface& s) { s.MarkRegion(QRect(490, -5, 30, 10)); },
                 QRegion(490, 0, 10, 5)},
        // Composed together, around a hole that keeps its pixels.
        MarkCase{"BoxesAroundAHole",
                 [](SceneSurface& s) {
                   // The three boxes enclose columns 100 to 109 of rows 205 to 209. Repainting
                   // their bounding rectangle would wipe this hole too.
                   s.MarkRegion({100, 200, 10, 5});
                   s.MarkRegion({110, 200, 10, 15});
                   s.MarkRegion({100, 210, 10, 5});
                 },
                 QRegion(100, 200, 10, 5) + QRegion(110, 200, 10, 15) + QRegion(100, 210, 10, 5)},
        MarkCase{"ManyBoxes",
                 [](SceneSurface& s) {
                   // The boxes run diagonally down to (468, 663) and do not touch, so merging them
                   // into larger areas would wipe pixels that were never marked.
                   for (int k = 0; k < 40; ++k) s.MarkRegion({12 * k, 17 * k, 3, 2});
                 },
                 [] {
                   QRegion all;
                   for (int k = 0; k < 40; ++k) all += QRect(12 * k, 17 * k, 3, 2);
                   return all;
                 }()}),
    [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

// Only the named item changes its position; the others keep their order among themselves. The list
// runs from bottom to top.
TEST(SceneSurfaceTest, PaintOrderMovesOneItem) {
  SceneSurface surface;
  using enum SceneItem;
  EXPECT_EQ(surface.PaintOrder(), (std::array{Shape1, PaintBox1, Shape2, Image3, Image4, Image2}));
  surface.BringToFront(PaintBox1);
  EXPECT_EQ(surface.PaintOrder(), (std::array{Shape1, Shape2, Image3, Image4, Image2, PaintBox1}));
  surface.SendToBack(Image4);
  EXPECT_EQ(surface.PaintOrder(), (std::array{Image4, Shape1, Shape2, Image3, Image2, PaintBox1}));
}

TEST(SceneSurfaceTest, PicturesLieInPaintOrderClippedToTheirItem) {
  SceneSurface surface;
  // The item is 321 wide, so columns 81 to 401 show the picture and the last 5 of its 326 columns
  // fall away.
  surface.SetPicture(SceneItem::Image2, SolidPicture(326, 100, PictureColour));
  surface.SetPicture(SceneItem::Image3, SolidPicture(120, 120, Transient));
  // Puts the marker inside the box of Image2, where the paint order decides which of the two is
  // seen.
  surface.SetPlace(SceneItem::Shape2, 100, 600);
  surface.Refresh();
  const QImage& screen = surface.Screen();
  EXPECT_EQ(ColourAt(screen, 81, 576), PictureColour);
  EXPECT_EQ(ColourAt(screen, 401, 675), PictureColour);
  EXPECT_EQ(ColourAt(screen, 402, 600), Black) << "the 5 rightmost columns are cut off";
  EXPECT_EQ(ColourAt(screen, 80, 600), Black);
  EXPECT_EQ(ColourAt(screen, 108, 608), PictureColour) << "the telescope lies over the marker";
  EXPECT_EQ(CountColour(screen, Transient), 0) << "a hidden arrow is not drawn";

  surface.BringToFront(SceneItem::Shape2);
  surface.SetVisible(SceneItem::Image3, true);
  surface.RepaintMarkedRegions();
  EXPECT_EQ(ColourAt(surface.Screen(), 108, 608), Grey);
  // The full 14400 pixels also show that nothing covers the arrow or cuts it off.
  EXPECT_EQ(CountColour(surface.Screen(), Transient), 120 * 120);
}

TEST(SceneSurfaceTest, APictureMadeWhenShownIsMadeOnceAndOnlyThen) {
  SceneSurface surface;
  int made = 0;
  // Passing a function instead of a picture puts off the work until the item is first shown.
  surface.SetPicture(SceneItem::Image3, [&] {
    ++made;
    return SolidPicture(120, 120, Transient);
  });
  EXPECT_FALSE(surface.HasMarkedRegions()) << "a hidden item's new picture shows nowhere";
  // Neither moving a hidden item nor hiding it again counts as showing it, so the function must
  // not run yet.
  surface.SetPlace(SceneItem::Image3, 100, 100);
  surface.SetVisible(SceneItem::Image3, false);
  EXPECT_EQ(made, 0);

  surface.SetVisible(SceneItem::Image3, true);
  surface.RepaintMarkedRegions();
  EXPECT_EQ(CountColour(surface.Screen(), Transient), 120 * 120);
  // Hiding must keep the finished picture, as showing the item again may not make it a second
  // time.
  surface.SetVisible(SceneItem::Image3, false);
  surface.SetVisible(SceneItem::Image3, true);
  EXPECT_EQ(made, 1);

  // An item that shows already has its picture made at once.
  surface.SetPicture(SceneItem::Image2, [&] {
    ++made;
    return SolidPicture(321, 100, PictureColour);
  });
  // Checked before the repaint: for a visible item the picture is made within SetPicture. The
  // counter goes on from the first picture, hence 2.
  EXPECT_EQ(made, 2);
  surface.RepaintMarkedRegions();
  EXPECT_EQ(ColourAt(surface.Screen(), 81, 576), PictureColour);
}

TEST(SceneSurfaceTest, PaintHandlerDrawsIntoTheComposedRegionOnly) {
  SceneSurface surface;
  const QImage before = surface.Screen().copy();
  surface.SetPaintHandler([&] {
    SceneCanvas& canvas = surface.Canvas();
    canvas.SetPenColor(PictureColour);
    // The line crosses the whole scene, but only its 10 pixels inside the marked box may arrive.
    // Handlers can therefore draw everything and leave the clipping to the canvas.
    canvas.MoveTo(0, 300);
    canvas.LineTo(500, 300);
  });
  surface.MarkRegion({100, 290, 10, 20});
  surface.RepaintMarkedRegions();
  EXPECT_EQ(DifferingPixels(before, surface.Screen()), QRegion(100, 300, 10, 1));

  // After the repaint the canvas must be back on the screen without a clip, or direct drawing
  // would be lost.
  surface.Canvas().SetPixel(3, 3, Transient);
  EXPECT_EQ(ColourAt(surface.Screen(), 3, 3), Transient) << "outside a repaint it draws on the screen";
}

TEST(SceneSurfaceTest, ChangedRegionCollectsScreenChanges) {
  SceneSurface surface;
  // A new surface counts as changed all over, so the first take brings the whole scene to the
  // widget. Taking also empties the collection.
  EXPECT_EQ(TakeChangedRegion(surface), QRegion(0, 0, 500, 680));
  EXPECT_TRUE(TakeChangedRegion(surface).isEmpty());

  surface.Canvas().SetPixel(10, 20, Transient);
  surface.Canvas().SetPixel(30, 5, Transient);
  surface.Canvas().SetPixel(-1, 700, Transient);
  // Direct pixels are gathered into one bounding rectangle: columns 10 to 30 and rows 5 to 20 make
  // 21 by 16. The write outside the scene adds nothing.
  EXPECT_EQ(TakeChangedRegion(surface), QRegion(10, 5, 21, 16));

  surface.SetPlace(SceneItem::Shape1, 60, 44);
  EXPECT_TRUE(TakeChangedRegion(surface).isEmpty()) << "marking alone changes nothing";
  surface.RepaintMarkedRegions();
  // The old box covers columns 52 to 67 and the new one 60 to 75, together 24 columns.
  EXPECT_EQ(TakeChangedRegion(surface), QRegion(52, 44, 24, 16));

  // Markers far apart repaint their boxes only, not all that lies between them.
  surface.SetPlace(SceneItem::Shape1, 100, 100);
  surface.SetPlace(SceneItem::Shape2, 300, 400);
  surface.RepaintMarkedRegions();
  EXPECT_EQ(TakeChangedRegion(surface), QRegion(60, 44, 16, 16) + QRegion(100, 100, 16, 16) +
                                            QRegion(32, 40, 16, 16) + QRegion(300, 400, 16, 16));
}

TEST(SceneSurfaceTest, AMarkersBoxesReachTheWidgetAsOneRectangle) {
  SceneSurface surface;
  surface.SetPlace(SceneItem::Shape2, 300, 400);
  surface.RepaintMarkedRegions();
  CoverWithTransient(surface);
  // Drops the changes made by the setup, so the rectangles taken later come from the tick alone.
  TakeChangedRegion(surface);
  const QImage before = surface.Screen().copy();
  // A tick's moves, left and then top for each marker; the grey one's new box only touches its
  // old one.
  surface.SetLeft(SceneItem::Shape1, 53);
  surface.SetTop(SceneItem::Shape1, 45);
  surface.SetTop(SceneItem::Shape2, 416);
  surface.RepaintMarkedRegions();
  std::vector<QRect> shown;
  surface.TakeChangedRects([&](const QRect& rect) { shown.push_back(rect); });
  // The yellow marker's three boxes fit into 17 by 17 pixels from (52, 44), and the grey one's two
  // boxes join into 16 by 32.
  EXPECT_EQ(shown, (std::vector{QRect(52, 44, 17, 17), QRect(300, 400, 16, 32)}));
  const QRegion composed =
      QRegion(52, 44, 16, 16) + QRegion(53, 44, 16, 16) + QRegion(53, 45, 16, 16) + QRegion(300, 400, 16, 32);
  // The rectangle handed out is larger than what was composed: pixel (52, 60) lies within the 17
  // by 17 but in none of the boxes, and must keep its old colour.
  EXPECT_TRUE((DifferingPixels(before, surface.Screen()) ^ composed).isEmpty())
      << "only the boxes themselves are composed";
}

// LineTo moves the pen to the end without painting it, and the next line starts by painting that
// pixel. A joined outline thus has no gaps, but its last pixel stays open unless the path closes.
TEST(SceneCanvasTest, LinesLeaveTheirEndPixelOut) {
  SceneSurface surface;
  SceneCanvas& canvas = surface.Canvas();
  canvas.SetPenColor(Transient);
  canvas.MoveTo(10, 10);
  canvas.LineTo(14, 10);
  canvas.LineTo(14, 13);
  canvas.LineTo(11, 16);
  const QRegion drawn = DifferingPixels(surface.Screen(), SceneSurface().Screen());
  EXPECT_EQ(drawn, QRegion(10, 10, 4, 1) + QRegion(14, 10, 1, 3) + QRegion(14, 13, 1, 1) +
                       QRegion(13, 14, 1, 1) + QRegion(12, 15, 1, 1));
}

// The pixels of a line as the walk sets them from end to end, the end pixel left out, each a
// pen-wide square; the canvas may start and stop it anywhere, but must set the same pixels.
std::set<std::pair<int, int>> WalkedLine(QPoint from, QPoint to, int penWidth) {
  std::set<std::pair<int, int>> pixels;
  // dy is kept negative, so a single error value can be tested against both directions.
  const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
  const int stepX = from.x() < to.x() ? 1 : -1, stepY = from.y() < to.y() ? 1 : -1;
  int error = dx + dy, x = from.x(), y = from.y();
  // Equal ends give an empty set, as the end pixel is left out.
  while (x != to.x() || y != to.y()) {
    // The square starts penWidth / 2 to the left and above, so width 2 covers x - 1 and x, and
    // width 3 covers x - 1 to x + 1.
    for (int row = 0; row < penWidth; ++row)
      for (int column = 0; column < penWidth; ++column)
        pixels.insert({x - penWidth / 2 + column, y - penWidth / 2 + row});
    // Both tests use this one value taken before either step, which allows a diagonal move. From
    // (14, 13) to (11, 16) the error stays 0, so each round steps both ways.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
  return pixels;
}

TEST(SceneCanvasTest, LineComposedIntoASmallBoxHasTheWalksPixelsThere) {
  SceneSurface surface;
  // The markers are hidden because a disc over the line would cover Transient pixels that the walk
  // expects.
  surface.SetVisible(SceneItem::Shape1, false);
  surface.SetVisible(SceneItem::Shape2, false);
  // The fixed seed repeats the same numbers on each run with the same library, so a failing line
  // can be found again.
  std::mt19937 random(1913);
  const auto coordinate = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  QPoint from, to;
  int penWidth = 1;
  // Holds references to the line's ends and width, so one handler serves all 3000 lines with the
  // values current at each repaint.
  surface.SetPaintHandler([&] {
    SceneCanvas& canvas = surface.Canvas();
    canvas.SetPenColor(Transient);
    canvas.SetPenWidth(penWidth);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
  });
  for (int line = 0; line < 3000; ++line) {
    // Long and short lines in every direction, some beyond the scene; boxes of marker size and
    // thin ones, some at the scene's edges.
    const int reach = line % 3 == 0 ? 20 : 700;
    // Every third line is short, at most 20 pixels in each direction. The start may lie up to 100
    // pixels outside the scene.
    from = {coordinate(-100, 600), coordinate(-100, 780)};
    to = from + QPoint(coordinate(-reach, reach), coordinate(-reach, reach));
    penWidth = line % 5 == 0 ? 1 + line % 3 : 1;
    const QRect box(coordinate(-10, 495), coordinate(-10, 675), coordinate(1, 24), coordinate(1, 24));
    surface.MarkRegion(box);
    surface.RepaintMarkedRegions();
    const std::set<std::pair<int, int>> walked = WalkedLine(from, to, penWidth);
    // Only this box was composed for the current line; elsewhere the screen still shows pieces of
    // earlier ones. A box wholly outside the scene leaves nothing to compare.
    const QRect inside = box & QRect(0, 0, SceneSurface::Width, SceneSurface::Height);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        ASSERT_EQ(ColourAt(surface.Screen(), x, y) == Transient, walked.contains({x, y}))
            << "line (" << from.x() << ", " << from.y() << ") to (" << to.x() << ", " << to.y() << "), pen "
            << penWidth << ", pixel (" << x << ", " << y << ")";
  }
}

TEST(SceneCanvasTest, ReadsAndWritesOutsideTheSceneAreIgnored) {
  SceneSurface surface;
  // Discards the initial whole-scene change, so that what is taken below stems from the drawing.
  TakeChangedRegion(surface);
  SceneCanvas& canvas = surface.Canvas();
  EXPECT_EQ(canvas.Pixel(-1, 0), InvalidColour);
  EXPECT_EQ(canvas.Pixel(500, 0), InvalidColour);
  EXPECT_EQ(canvas.Pixel(0, 680), InvalidColour);
  canvas.SetPixel(499, 679, Transient);
  EXPECT_EQ(canvas.Pixel(499, 679), Transient);
  canvas.SetPenColor(Transient);
  canvas.SetPenWidth(3);
  // The wide ellipse and the line reach over the edges, so clipping has to hold for the pen's
  // width as well as for the path.
  canvas.Ellipse(-20, 670, 20, 700);
  canvas.MoveTo(-50, -50);
  canvas.LineTo(550, 730);
  const QRect changed = TakeChangedRegion(surface).boundingRect();
  EXPECT_FALSE(changed.isEmpty());
  // The widget is given these rectangles, so they must be cut to the scene like the pixels
  // themselves.
  EXPECT_TRUE(QRect(0, 0, 500, 680).contains(changed))
      << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height();
}

}  // namespace
