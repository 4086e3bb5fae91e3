// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/scenesurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/view/scenetestsupport.h"

namespace {

constexpr Colour Black = 0x000000;
constexpr Colour Yellow = 0x00FFFF;
constexpr Colour Grey = 0x9E9E9E;
constexpr Colour PictureColour = 0x3366CC;

QImage SolidPicture(int width, int height, Colour colour) {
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
  SceneSurface surface, untouched;
  int paints = 0;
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
  EXPECT_FALSE(surface.HasMarkedRegions());
}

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

struct MarkCase {
  std::string name;
  std::function<void(SceneSurface&)> change;
  QRegion expected;  // what the repaint wipes
};

class MarkTest : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkTest, RepaintWipesExactlyTheMarkedBoxesAndOnlyWhenAsked) {
  SceneSurface surface;
  CoverWithTransient(surface);
  const QImage before = surface.Screen().copy();
  GetParam().change(surface);
  EXPECT_EQ(surface.Screen(), before) << "nothing may change before the repaint";
  EXPECT_EQ(surface.HasMarkedRegions(), !GetParam().expected.isEmpty());

  surface.RepaintMarkedRegions();
  EXPECT_EQ(DifferingPixels(before, surface.Screen()), GetParam().expected);
  EXPECT_FALSE(surface.HasMarkedRegions());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MarkTest,
    testing::Values(
        MarkCase{"SamePlace", [](SceneSurface& s) { s.SetPlace(SceneItem::Shape1, 52, 44); }, {}},
        MarkCase{"Move", [](SceneSurface& s) { s.SetPlace(SceneItem::Shape1, 200, 300); },
                 QRegion(52, 44, 16, 16) + QRegion(200, 300, 16, 16)},
        MarkCase{"LeftThenTop",
                 [](SceneSurface& s) {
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
        MarkCase{"ManyBoxes",
                 [](SceneSurface& s) {
                   for (int k = 0; k < 40; ++k) s.MarkRegion({12 * k, 17 * k, 3, 2});
                 },
                 [] {
                   QRegion all;
                   for (int k = 0; k < 40; ++k) all += QRect(12 * k, 17 * k, 3, 2);
                   return all;
                 }()}),
    [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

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
  surface.SetPicture(SceneItem::Image2, SolidPicture(326, 100, PictureColour));
  surface.SetPicture(SceneItem::Image3, SolidPicture(120, 120, Transient));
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
  EXPECT_EQ(CountColour(surface.Screen(), Transient), 120 * 120);
}

TEST(SceneSurfaceTest, PaintHandlerDrawsIntoTheComposedRegionOnly) {
  SceneSurface surface;
  const QImage before = surface.Screen().copy();
  surface.SetPaintHandler([&] {
    SceneCanvas& canvas = surface.Canvas();
    canvas.SetPenColor(PictureColour);
    canvas.MoveTo(0, 300);
    canvas.LineTo(500, 300);
  });
  surface.MarkRegion({100, 290, 10, 20});
  surface.RepaintMarkedRegions();
  EXPECT_EQ(DifferingPixels(before, surface.Screen()), QRegion(100, 300, 10, 1));

  surface.Canvas().SetPixel(3, 3, Transient);
  EXPECT_EQ(ColourAt(surface.Screen(), 3, 3), Transient) << "outside a repaint it draws on the screen";
}

TEST(SceneSurfaceTest, ChangedRegionCollectsScreenChanges) {
  SceneSurface surface;
  EXPECT_EQ(TakeChangedRegion(surface), QRegion(0, 0, 500, 680));
  EXPECT_TRUE(TakeChangedRegion(surface).isEmpty());

  surface.Canvas().SetPixel(10, 20, Transient);
  surface.Canvas().SetPixel(30, 5, Transient);
  surface.Canvas().SetPixel(-1, 700, Transient);
  EXPECT_EQ(TakeChangedRegion(surface), QRegion(10, 5, 21, 16));

  surface.SetPlace(SceneItem::Shape1, 60, 44);
  EXPECT_TRUE(TakeChangedRegion(surface).isEmpty()) << "marking alone changes nothing";
  surface.RepaintMarkedRegions();
  EXPECT_EQ(TakeChangedRegion(surface), QRegion(52, 44, 24, 16));

  // Markers far apart repaint their boxes only, not all that lies between them.
  surface.SetPlace(SceneItem::Shape1, 100, 100);
  surface.SetPlace(SceneItem::Shape2, 300, 400);
  surface.RepaintMarkedRegions();
  EXPECT_EQ(TakeChangedRegion(surface), QRegion(60, 44, 16, 16) + QRegion(100, 100, 16, 16) +
                                            QRegion(32, 40, 16, 16) + QRegion(300, 400, 16, 16));
}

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

TEST(SceneCanvasTest, ReadsAndWritesOutsideTheSceneAreIgnored) {
  SceneSurface surface;
  TakeChangedRegion(surface);
  SceneCanvas& canvas = surface.Canvas();
  EXPECT_EQ(canvas.Pixel(-1, 0), InvalidColour);
  EXPECT_EQ(canvas.Pixel(500, 0), InvalidColour);
  EXPECT_EQ(canvas.Pixel(0, 680), InvalidColour);
  canvas.SetPixel(499, 679, Transient);
  EXPECT_EQ(canvas.Pixel(499, 679), Transient);
  canvas.SetPenColor(Transient);
  canvas.SetPenWidth(3);
  canvas.Ellipse(-20, 670, 20, 700);
  canvas.MoveTo(-50, -50);
  canvas.LineTo(550, 730);
  const QRect changed = TakeChangedRegion(surface).boundingRect();
  EXPECT_FALSE(changed.isEmpty());
  EXPECT_TRUE(QRect(0, 0, 500, 680).contains(changed))
      << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height();
}

}  // namespace
