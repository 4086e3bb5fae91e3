// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "sim/orbit.h"
#include "tests/support/allocationcount.h"
#include "view/chart.h"

namespace {

constexpr Colour White = 0xFFFFFF;
constexpr Colour Black = 0x000000;
constexpr Colour Blue = 0xFF0000;

struct Pixel {
  int column, row;
  Colour colour;
};

QImage WhiteChart() {
  QImage chart(ChartWidth, ChartHeight, QImage::Format_RGB32);
  chart.fill(ToQRgb(White));
  return chart;
}

// Every pixel that differs, as "(column, row) got … expected …", at most a few.
std::string Differences(QImage& actual, QImage& expected) {
  PixelCanvas a(actual), e(expected);
  std::string report;
  int shown = 0;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x)
      if (a.Pixel(x, y) != e.Pixel(x, y) && shown++ < 8)
        report += "(" + std::to_string(x) + ", " + std::to_string(y) + ") got " +
                  QString::number(a.Pixel(x, y), 16).toStdString() + " expected " +
                  QString::number(e.Pixel(x, y), 16).toStdString() + "\n";
  return report;
}

struct LineCase {
  const char* name;
  std::vector<Pixel> before;  // painted on the white chart first
  Colour pen;
  double x0, y0, x1, y1;
  std::vector<Pixel> after;  // every pixel whose colour changes
  QRect written;             // every pixel written, weight 0 included
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class DrawSmoothLineCase : public testing::TestWithParam<LineCase> {};

TEST_P(DrawSmoothLineCase, BlendsExactlyThesePixels) {
  const LineCase& c = GetParam();
  QImage chart = WhiteChart();
  PixelCanvas canvas(chart);
  for (const Pixel& p : c.before) canvas.SetPixel(p.column, p.row, p.colour);
  QImage expected = chart.copy();
  PixelCanvas expectedCanvas(expected);
  for (const Pixel& p : c.after) expectedCanvas.SetPixel(p.column, p.row, p.colour);

  const QRect written = DrawSmoothLine(canvas, c.pen, c.x0, c.y0, c.x1, c.y1);

  EXPECT_EQ(Differences(chart, expected), "");
  EXPECT_EQ(written, c.written);
}

// Black on white: 0x33 per fifth of coverage; blue keeps its blue channel at 255.
const std::vector<Pixel> SteepBlack = {{100, 100, 0x808080}, {100, 101, 0x333333}, {101, 101, 0xCCCCCC},
                                       {100, 102, 0x666666}, {101, 102, 0x999999}, {100, 103, 0x999999},
                                       {101, 103, 0x666666}, {100, 104, 0xCCCCCC}, {101, 104, 0x333333},
                                       {101, 105, 0x808080}};
const std::vector<Pixel> SteepBlue = {{100, 100, 0xFF8080}, {100, 101, 0xFF3333}, {101, 101, 0xFFCCCC},
                                      {100, 102, 0xFF6666}, {101, 102, 0xFF9999}, {100, 103, 0xFF9999},
                                      {101, 103, 0xFF6666}, {100, 104, 0xFFCCCC}, {101, 104, 0xFF3333},
                                      {101, 105, 0xFF8080}};
const QRect SteepWritten(QPoint(100, 100), QPoint(102, 105));

// A table reads best with one case a row.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Chart, DrawSmoothLineCase,
    testing::Values(
        LineCase{"Steep", {}, Black, 100, 100, 101, 105, SteepBlack, SteepWritten},
        LineCase{"SteepReversed", {}, Black, 101, 105, 100, 100, SteepBlack, SteepWritten},
        LineCase{"SteepBlue", {}, Blue, 100, 100, 101, 105, SteepBlue, SteepWritten},
        // Blended twice with 0.5: 0x80, then 0x40.
        LineCase{"Coincident", {}, Black, 100, 100, 100, 100, {{100, 100, 0x404040}},
                 QRect(100, 100, 1, 2)},
        LineCase{"Flat", {}, Black, 100, 100, 101, 100, {{100, 100, 0x808080}, {101, 100, 0x808080}},
                 QRect(100, 100, 2, 2)},
        LineCase{"FortyFiveDegreesIsNotSteep", {}, Black, 100, 100, 101, 101,
                 {{100, 100, 0x808080}, {101, 101, 0x808080}}, QRect(100, 100, 2, 3)},
        LineCase{"Shallow", {}, Black, 100, 100, 103, 101,
                 {{100, 100, 0x808080}, {101, 100, 0x555555}, {101, 101, 0xAAAAAA},
                  {102, 100, 0xAAAAAA}, {102, 101, 0x555555}, {103, 101, 0x808080}},
                 QRect(100, 100, 4, 3)},
        // 0.5 × 0x81 is 64.5, which goes to the even 64.
        LineCase{"HalvesGoToTheEvenNeighbour", {{100, 100, 0x818181}}, Black, 100, 100, 101, 100,
                 {{100, 100, 0x404040}, {101, 100, 0x808080}}, QRect(100, 100, 2, 2)},
        // The first step of a run on the time axis, in blue over the black axis.
        LineCase{"BlueOverBlackAxis", {{27, 202, Black}, {28, 202, Black}}, Blue, 27, 202, 28, 202,
                 {{27, 202, 0x800000}, {28, 202, 0x800000}}, QRect(27, 202, 2, 2)},
        // The steep segment moved up by 102 rows: its first end gets weight 1.5 at row −2,
        // which is dropped with everything else above the picture.
        LineCase{"AboveTheTop", {}, Black, 100, -2, 101, 3,
                 {{100, 0, 0x666666}, {101, 0, 0x999999}, {100, 1, 0x999999}, {101, 1, 0x666666},
                  {100, 2, 0xCCCCCC}, {101, 2, 0x333333}, {101, 3, 0x808080}},
                 QRect(QPoint(100, 0), QPoint(102, 3))},
        LineCase{"LeavingAtTheRight", {}, Black, 487, 100, 488, 100, {{487, 100, 0x808080}},
                 QRect(487, 100, 1, 2)},
        LineCase{"LeavingAtTheBottom", {}, Black, 300, 405, 301, 409,
                 {{300, 405, 0x808080}, {300, 406, 0x404040}, {301, 406, 0xBFBFBF},
                  {300, 407, 0x808080}, {301, 407, 0x808080}},
                 QRect(QPoint(300, 405), QPoint(301, 407))},
        LineCase{"WhollyOutside", {}, Black, 600, 100, 601, 100, {}, QRect()},
        // The second end's gap is frac(x1 + 0.5) with the sum at full width, about 0.5/255: the
        // blend of (2, 100) sits at a tie. Rounded to a double first, the sum leaves it white.
        LineCase{"FractionalSecondEnd", {}, Black, 0, 100, 1.5019607843137257, 100,
                 {{0, 100, 0x808080}, {1, 100, Black}, {2, 100, 0xFEFEFE}}, QRect(0, 100, 3, 2)}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });
// clang-format on

// Tick after tick from the start-up settings, as the orbit timer draws them.
class ChartRun : public testing::Test {
 protected:
  void SetUp() override {
    InitSimulation(state, 62, -1);
    SetInclinationDegrees(state, 45);
    SaveChartBackground(state, chart);
  }
  QRect Tick() {
    OrbitTick(state);
    return PlotVelocitySegment(state, chart);
  }

  SimulationState state;
  QImage chart = LoadChartPicture();
};

TEST_F(ChartRun, StartsWithTheEmbeddedPictureAndItsFullCopy) {
  ASSERT_EQ(chart.size(), QSize(ChartWidth, ChartHeight));
  ASSERT_EQ(chart.format(), QImage::Format_RGB32);
  PixelCanvas canvas(chart);
  EXPECT_EQ(canvas.Pixel(0, 0), 0xFEFEFEu);
  EXPECT_EQ(canvas.Pixel(27, 202), Black);
  EXPECT_EQ(canvas.Pixel(100, 100), White);
  EXPECT_EQ(state.ChartBackground.width, ChartWidth);
  EXPECT_EQ(state.ChartBackground.height, ChartControlHeight);
  EXPECT_EQ(state.ChartBackground.Pixel(27, 202), Black);
  EXPECT_EQ(state.ChartBackground.Pixel(487, 407), 0xFEFEFEu);
  // A full copy: every pixel of the picture, and black in the row below it.
  int differing = 0;
  for (int y = 0; y < ChartControlHeight; ++y)
    for (int x = 0; x < ChartWidth; ++x)
      differing += state.ChartBackground.Pixel(x, y) != (y < ChartHeight ? canvas.Pixel(x, y) : Black);
  EXPECT_EQ(differing, 0);
}

TEST_F(ChartRun, FirstSegmentRunsFromTheOriginToColumn28Row161) {
  OrbitTick(state);
  EXPECT_EQ(state.ChartPrevX, 27);
  EXPECT_EQ(state.ChartPrevY, 202);
  EXPECT_EQ(ChartPointOf(state, state.ChartTime, state.RadialVelocity), (ChartPoint{28, 161}));
  state.ChartPenColor = TraceBlue;  // in black it would vanish in the velocity axis
  const QRect written = PlotVelocitySegment(state, chart);
  // Rows 161 to 202; the end pixels' weight-0 neighbours reach column 29.
  EXPECT_EQ(written, QRect(QPoint(27, 161), QPoint(29, 202)));
  PixelCanvas canvas(chart);
  EXPECT_EQ(canvas.Pixel(28, 161), 0x800000u);
  EXPECT_EQ(canvas.Pixel(29, 161), White);
  EXPECT_EQ(canvas.Pixel(27, 202), 0x800000u);
  EXPECT_EQ(canvas.Pixel(28, 202), Black);
}

TEST_F(ChartRun, StopsChangingOnceTheCurveHasLeftAtTheRight) {
  for (int tick = 1; tick <= 651; ++tick) Tick();
  const QRect last = Tick();  // tick 652: only its first end lies in the picture
  EXPECT_FALSE(last.isEmpty());
  EXPECT_EQ(last.left(), 487);
  EXPECT_EQ(last.right(), 487);
  const QImage before = chart.copy();
  for (int tick = 653; tick <= 700; ++tick) EXPECT_TRUE(Tick().isEmpty()) << "tick " << tick;
  EXPECT_EQ(chart, before);
}

// Where the columns reach the end of the 32-bit range the points saturate there, and the segments
// between them stay outside the picture.
TEST_F(ChartRun, DrawsNothingAcrossThe32BitColumnLimit) {
  const QImage before = chart.copy();
  state.ChartTime = (0x1p31L - 40) / 45;
  for (int tick = 0; tick < 30; ++tick) EXPECT_TRUE(Tick().isEmpty()) << "tick " << tick;
  EXPECT_EQ(state.ChartPrevX, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(chart, before);
}

TEST_F(ChartRun, RestoreGivesBackTheStartUpPicturePixelForPixel) {
  const QImage startUp = chart.copy();
  for (int tick = 0; tick < 500; ++tick) Tick();
  state.ChartPenColor = TraceBlue;  // a second run over the first
  state.ChartTime = 0;
  for (int tick = 0; tick < 300; ++tick) Tick();
  ASSERT_NE(chart, startUp);
  const auto time = state.ChartTime;
  const auto previous = std::make_pair(state.ChartPrevX, state.ChartPrevY);

  RestoreChart(state, chart);

  EXPECT_EQ(chart, startUp);
  EXPECT_EQ(state.ChartTime, time);
  EXPECT_EQ(std::make_pair(state.ChartPrevX, state.ChartPrevY), previous);
}

// Whatever the clipboard does with the copy, the chart keeps its pixels to itself.
TEST_F(ChartRun, SegmentsDoNotAllocateEvenAfterACopyToTheClipboard) {
  int argc = 1;
  char name[] = "chart_test";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);

  Tick();
  const QImage copied = chart.copy();
  // Offscreen, the clipboard stays inside the process: no other program could paste the chart.
  EXPECT_THROW(CopyChartToClipboard(chart), ClipboardError);
  EXPECT_EQ(chart, copied);

  const long before = AllocationCount.load();
  for (int tick = 0; tick < 100; ++tick) Tick();
  EXPECT_EQ(AllocationCount.load() - before, 0);
}

}  // namespace
