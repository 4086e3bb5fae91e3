// SPDX-License-Identifier: GPL-3.0-or-later
// The chart picture as committed, read byte by byte (no picture library in between): the chart
// points are placed against its axes, and blending expects pure black and white in the labels.
// Its file format, and that the generator draws exactly this file, are checked with the other
// pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/littleendian.h"

namespace {

constexpr int Width = 488, Height = 408;
using Colour = std::uint32_t;  // 0xBBGGRR
constexpr Colour White = 0xFFFFFF, Black = 0x000000, Border = 0xFEFEFE;

struct Area {
  int left, top, right, bottom;  // all inclusive
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

constexpr Area VelocityAxis{27, 8, 28, 395};
constexpr Area TimeAxis{10, 202, 474, 203};
constexpr Area VelocityArrowhead{22, 8, 32, 22};
constexpr Area TimeArrowhead{454, 198, 474, 207};
constexpr Area VelocityLabel{7, 9, 20, 381};
constexpr Area TimeLabel{430, 209, 452, 219};

class ChartAsset : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream file(CHART_BMP, std::ios::binary);
    ASSERT_TRUE(file) << CHART_BMP;
    bytes = {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // Bottom-up rows of blue, green, red; 488 × 3 bytes need no padding.
  static Colour Pixel(int x, int y) {
    const std::size_t at = LittleEndian(bytes, 10, 4) + (std::size_t(Height - 1 - y) * Width + x) * 3;
    return Colour{bytes.at(at)} << 16 | Colour{bytes.at(at + 1)} << 8 | bytes.at(at + 2);
  }

  static int BlackPixelsIn(const Area& area) {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y)
      for (int x = area.left; x <= area.right; ++x) count += Pixel(x, y) == Black;
    return count;
  }

  static inline std::vector<unsigned char> bytes;
};

// Border, axes and white everywhere but in the arrowheads and the labels, which may only be
// black or white and must hold some black.
TEST_F(ChartAsset, HoldsTheBorderTheAxesAndNothingElseOutsideArrowheadsAndLabels) {
  ASSERT_FALSE(HasFatalFailure());
  const Area drawn[] = {VelocityArrowhead, TimeArrowhead, VelocityLabel, TimeLabel};
  std::string wrong;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const Colour colour = Pixel(x, y);
      bool ok;
      if (x == 0 || y == 0 || x == Width - 1 || y == Height - 1)
        ok = colour == Border;
      else if (VelocityAxis.Contains(x, y) || TimeAxis.Contains(x, y))
        ok = colour == Black;
      else if (std::any_of(std::begin(drawn), std::end(drawn),
                           [&](const Area& a) { return a.Contains(x, y); }))
        ok = colour == Black || colour == White;
      else
        ok = colour == White;
      if (!ok && wrong.size() < 400) wrong += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
    }
  EXPECT_EQ(wrong, "");
  for (const Area& area : drawn) EXPECT_GT(BlackPixelsIn(area), 20);
}

TEST_F(ChartAsset, ArrowheadStrokesReachTheirEnds) {
  for (auto [x, y] :
       {std::pair{27, 8}, {28, 8}, {22, 21}, {32, 22}, {474, 202}, {474, 203}, {454, 198}, {454, 207}})
    EXPECT_EQ(Pixel(x, y), Black) << x << ", " << y;
  // Open heads: the space between the strokes is white, the axes end at the tips.
  EXPECT_EQ(Pixel(27, 7), White);
  EXPECT_EQ(Pixel(475, 202), White);
  EXPECT_EQ(Pixel(25, 20), White);
  EXPECT_EQ(Pixel(456, 200), White);
  EXPECT_EQ(Pixel(456, 205), White);
}

}  // namespace
