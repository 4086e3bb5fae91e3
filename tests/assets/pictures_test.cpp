// SPDX-License-Identifier: GPL-3.0-or-later
// The program's drawn pictures as committed: their file formats read from the bytes, their content
// where a slip of the generator would show, their copies in the Qt resources, and that the
// generator still draws exactly these files.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "tests/support/littleendian.h"
#include "tools/pictures/infopage.h"
#include "ui/accessibility/readingtext.h"

namespace {

// Checks the drawn pictures from two sides: as raw bytes from the assets folder, where header
// fields are read at fixed offsets, and as images that Qt decodes from the compiled-in resources,
// where pixels are examined. The Resources test compares the bytes of both sources, so that what
// holds for one holds for the other. The Generator test runs the drawing program into a temporary
// folder and compares its output with the same committed files. A file that cannot be opened comes
// back as an empty array, so sizes have to be checked before bytes are indexed.
QByteArray Committed(const QString& name) {
  QFile file(QStringLiteral(PULSAR_ASSETS_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The image is null if the resource is absent or cannot be decoded, so a check of the size or of
// isNull has to come before pixels are read.
QImage FromResource(const QString& name) { return QImage(QStringLiteral(":/assets/") + name); }

// Big-endian, as JPEG stores its numbers, where BMP and ICO need LittleEndian. The casts to quint8
// keep bytes from 0x80 up from being sign-extended: 0xFF and 0xD8 give 0xFFD8.
std::uint32_t Big16(const QByteArray& bytes, qsizetype at) {
  return static_cast<quint8>(bytes.at(at)) << 8 | static_cast<quint8>(bytes.at(at + 1));
}

// Every picture the generator writes, as listed in the resources and the icon theme.
const QStringList kGenerated = {
    "chart.bmp",       "telescope.bmp",   "arrow_right.bmp",   "arrow_left.bmp",    "info.jpg",
    "info_3x.png",     "icon.ico",        "icons/16x16.png",   "icons/24x24.png",   "icons/32x32.png",
    "icons/48x48.png", "icons/64x64.png", "icons/128x128.png", "icons/256x256.png", "icons/scalable.svg"};

struct BitmapCase {
  // Serves as path below the assets folder and as resource name; the part before the first dot
  // also names the test instance.
  const char* name;
  int width, height;
};

class Bitmap : public testing::TestWithParam<BitmapCase> {};

TEST_P(Bitmap, IsAnUncompressedBottomUp24BitFileOfItsSize) {
  const BitmapCase& expected = GetParam();
  const QByteArray bmp = Committed(expected.name);
  // The file header takes 14 bytes and the info header 40; the fixed offsets read below all lie
  // within these 54.
  ASSERT_GE(bmp.size(), 54) << expected.name;
  EXPECT_EQ(bmp.left(2), "BM");
  EXPECT_EQ(LittleEndian(bmp, 2, 4), static_cast<std::uint32_t>(bmp.size()));
  EXPECT_EQ(LittleEndian(bmp, 14, 4), 40u) << "BITMAPINFOHEADER";
  EXPECT_EQ(LittleEndian(bmp, 18, 4), static_cast<std::uint32_t>(expected.width));
  EXPECT_EQ(LittleEndian(bmp, 22, 4), static_cast<std::uint32_t>(expected.height)) << "positive: bottom-up";
  EXPECT_EQ(LittleEndian(bmp, 26, 2), 1u);
  EXPECT_EQ(LittleEndian(bmp, 28, 2), 24u) << "bits per pixel";
  EXPECT_EQ(LittleEndian(bmp, 30, 4), 0u) << "BI_RGB";
  // Rows are filled up to a multiple of four bytes: 326 pixels take 978 bytes and are stored in
  // 980, while 488 pixels take 1464 and need no filling.
  const std::uint32_t rowBytes = (expected.width * 3 + 3) / 4 * 4;
  // The start of the pixels plus all rows must give the file size exactly, so neither a missing
  // row nor trailing bytes go unnoticed.
  EXPECT_EQ(LittleEndian(bmp, 10, 4) + rowBytes * expected.height, static_cast<std::uint32_t>(bmp.size()));

  const QImage picture = FromResource(expected.name);
  ASSERT_FALSE(picture.isNull()) << expected.name;
  EXPECT_EQ(picture.size(), QSize(expected.width, expected.height));
}

// Test names may hold only letters, digits and underscores, so the suffix is cut off:
// arrow_right.bmp becomes arrow_right.
INSTANTIATE_TEST_SUITE_P(
    Pictures, Bitmap,
    testing::Values(BitmapCase{"chart.bmp", 488, 408}, BitmapCase{"telescope.bmp", 326, 100},
                    BitmapCase{"arrow_right.bmp", 120, 120}, BitmapCase{"arrow_left.bmp", 120, 120}),
    [](const auto& info) { return QString(info.param.name).section('.', 0, 0).toStdString(); });

// Compares the three colour channels only; alpha plays no part.
bool IsGrey(QRgb pixel) { return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel); }

// Grey on black, the given grey the lightest and the most frequent of the non-black levels.
void ExpectGreyOnBlack(const QImage& picture, int grey) {
  // Number of pixels for each level, sorted by level, so the last entry is the lightest one.
  std::map<int, int> levels;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      // From here on the red channel can stand for the whole pixel. A failure ends only this
      // function, at the first coloured pixel; the calling test goes on.
      ASSERT_TRUE(IsGrey(pixel)) << "colour at " << x << "," << y;
      ++levels[qRed(pixel)];
    }
  }
  // An empty picture would leave no entry to look at; both callers assert the size first.
  EXPECT_EQ(levels.rbegin()->first, grey) << "lightest level";
  int mostFrequent = -1, mostCount = 0;
  for (const auto& [level, count] : levels) {
    // Black is the background and would win otherwise. On a tie the darker level stays, because
    // the map runs upwards, so the lightest grey has to lead outright.
    if (level != 0 && count > mostCount) {
      mostFrequent = level;
      mostCount = count;
    }
  }
  EXPECT_EQ(mostFrequent, grey);
  EXPECT_GT(levels.size(), 20u) << "edges smoothed with intermediate greys";
  // The subscript adds level 0 with a count of zero if there is no black at all, which then fails
  // here. It comes after the check of the map's size so that such an entry is not counted there.
  EXPECT_GT(levels[0], picture.width() * picture.height() / 2) << "mostly black";
}

TEST(Telescope, IsALightGreySmoothedSilhouetteWithinTheColumnsTheSceneShows) {
  const QImage telescope = FromResource("telescope.bmp");
  ASSERT_EQ(telescope.size(), QSize(326, 100));
  ExpectGreyOnBlack(telescope, 0xA8);
  for (int y = 0; y < telescope.height(); ++y) {
    // Columns 321 to 325, the last five of the 326.
    for (int x = 321; x < telescope.width(); ++x) {
      EXPECT_EQ(telescope.pixel(x, y), qRgb(0, 0, 0)) << "cut off in the scene: " << x << "," << y;
    }
  }
  // Drawn about the picture column under the scene's centre (169), not about the picture's middle.
  for (int y = 0; y < telescope.height(); ++y) {
    // The offset runs from 0 to 156 and pairs columns 169 down to 13 with 169 up to 325. Columns 0
    // to 12 have no partner inside the picture and are not compared.
    for (int offset = 0; 169 + offset < telescope.width(); ++offset) {
      ASSERT_EQ(qRed(telescope.pixel(169 - offset, y)), qRed(telescope.pixel(169 + offset, y)))
          << "column " << 169 - offset << " against " << 169 + offset << ", row " << y;
    }
  }
}

// Non-black pixels left and right of the axis columns 59 and 60.
std::pair<int, int> InkBesideTheAxis(const QImage& arrow) {
  int left = 0, right = 0;
  for (int y = 0; y < arrow.height(); ++y) {
    for (int x = 0; x < arrow.width(); ++x) {
      // Without this skip both axis columns would count as right, since only columns below 59 go
      // to the left.
      if (qRed(arrow.pixel(x, y)) == 0 || x == 59 || x == 60) continue;
      (x < 59 ? left : right) += 1;
    }
  }
  return {left, right};
}

TEST(TurnArrows, AreGreyOnBlackMirrorImagesWithTheHeadAtTheirEnd) {
  const QImage right = FromResource("arrow_right.bmp");
  const QImage left = FromResource("arrow_left.bmp");
  ASSERT_EQ(right.size(), QSize(120, 120));
  ASSERT_EQ(left.size(), QSize(120, 120));
  // Only the right arrow is examined for its greys; the mirror comparison that follows carries the
  // result over to the left one.
  ExpectGreyOnBlack(right, 0xBF);
  // The flip is horizontal only. Both sides are brought to one format because images of different
  // formats compare unequal whatever their pixels show.
  EXPECT_EQ(left.convertToFormat(QImage::Format_RGB32),
            right.mirrored(true, false).convertToFormat(QImage::Format_RGB32));

  // There are 59 columns on each side of the axis, so the two counts can be compared directly.
  const auto [inkLeft, inkRight] = InkBesideTheAxis(right);
  EXPECT_GT(inkRight, inkLeft + 50) << "the head of the right-turning arrow is on the right";

  // The dashed axis: the top rows have only the two middle columns, in dashes and gaps.
  int dashRows = 0, gapRows = 0;
  // A row is a dash only if both axis columns have the full grey; anything else, a smoothed end
  // included, counts as a gap. The 36 rows must hold at least 11 of each.
  for (int y = 4; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      if (x != 59 && x != 60) {
        ASSERT_EQ(qRed(right.pixel(x, y)), 0) << x << "," << y;
      }
    }
    (qRed(right.pixel(59, y)) == 0xBF && qRed(right.pixel(60, y)) == 0xBF ? dashRows : gapRows) += 1;
  }
  EXPECT_GT(dashRows, 10);
  EXPECT_GT(gapRows, 10);
}

// Marker segments of a JPEG file up to the start of the scan: marker → payload.
std::multimap<int, QByteArray> JpegSegments(const QByteArray& jpeg) {
  std::multimap<int, QByteArray> segments;
  // Steps over the start-of-image marker, which has no length field.
  qsizetype at = 2;
  // Goes on only while a marker and its length field still fit in the file, and stops at a byte
  // that does not begin a marker.
  while (at + 4 <= jpeg.size() && static_cast<quint8>(jpeg[at]) == 0xFF) {
    const int marker = static_cast<quint8>(jpeg[at + 1]);
    const qsizetype length = Big16(jpeg, at + 2);
    // The length counts its own two bytes but not the marker: a length of 16 leaves 14 bytes of
    // payload, and the next marker follows 18 bytes after this one.
    segments.emplace(marker, jpeg.mid(at + 4, length - 2));
    // Compressed picture data follows the scan header and is not divided into such segments, so
    // the walk has to end here.
    if (marker == 0xDA) break;
    at += 2 + length;
  }
  return segments;
}

TEST(InfoPage, IsABaseline420JpegAt300DotsPerInch) {
  const QByteArray jpeg = Committed("info.jpg");
  ASSERT_GT(jpeg.size(), 4);
  EXPECT_EQ(Big16(jpeg, 0), 0xFFD8u) << "SOI";
  const auto segments = JpegSegments(jpeg);
  // The multimap keeps repeated markers, so a second segment of this kind would show in the count.
  ASSERT_EQ(segments.count(0xE0), 1u) << "one APP0";
  const QByteArray jfif = segments.find(0xE0)->second;
  ASSERT_GE(jfif.size(), 14);
  // Five bytes, so that the zero that ends the identifier is compared too.
  EXPECT_EQ(jfif.left(5), QByteArray("JFIF", 5));
  EXPECT_EQ(jfif[7], 1) << "density in dots per inch";
  // Identifier, version and unit take the first 8 bytes; the horizontal and vertical densities
  // follow at 8 and 10.
  EXPECT_EQ(Big16(jfif, 8), 300u);
  EXPECT_EQ(Big16(jfif, 10), 300u);

  // These markers announce other kinds of frame. 0xC4 is absent because it introduces Huffman
  // tables, which a baseline file also carries.
  for (int progressiveOrOther : {0xC1, 0xC2, 0xC3, 0xC9, 0xCA})
    EXPECT_EQ(segments.count(progressiveOrOther), 0u);
  ASSERT_EQ(segments.count(0xC0), 1u) << "SOF0, baseline";
  const QByteArray frame = segments.find(0xC0)->second;
  // Sample precision, height, width and component count take 6 bytes; each component adds its
  // identifier, sampling factors and table number. The sampling factors are therefore at 7, 10 and
  // 13, and the height is stored before the width.
  ASSERT_EQ(frame.size(), 6 + 3 * 3);
  EXPECT_EQ(frame[0], 8) << "bits per sample";
  EXPECT_EQ(Big16(frame, 1), 630u);
  EXPECT_EQ(Big16(frame, 3), 799u);
  EXPECT_EQ(frame[5], 3) << "components";
  // The upper four bits are the horizontal factor and the lower four the vertical one.
  EXPECT_EQ(static_cast<quint8>(frame[7]), 0x22) << "luma 2 × 2";
  EXPECT_EQ(frame[10], 0x11) << "chroma halved in both directions";
  EXPECT_EQ(frame[13], 0x11);
}

TEST(InfoPage, ShowsBlackTextAndBlueFormulasOnWhite) {
  const QImage page = FromResource("info.jpg");
  ASSERT_EQ(page.size(), QSize(799, 630));
  int white = 0, dark = 0, blue = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      // Each comparison adds 0 or 1. The three classes exclude one another, and smoothed pixels
      // between them fall into none.
      white += c.red() > 240 && c.green() > 240 && c.blue() > 240;
      dark += c.red() < 60 && c.green() < 60 && c.blue() < 60;
      blue += c.blue() > 120 && c.blue() > c.red() + 60 && c.blue() > c.green() + 40;
    }
  }
  // For the 503370 pixels the limits are 377527 white, 10067 dark and 1006 blue ones.
  const int all = page.width() * page.height();
  EXPECT_GT(white, all * 3 / 4);
  EXPECT_GT(dark, all / 50) << "text";
  EXPECT_GT(blue, all / 500) << "formulas";
  // A white margin all round: nothing runs off the page.
  for (int x = 0; x < page.width(); ++x) {
    for (int y : {0, 1, 2, page.height() - 3, page.height() - 2, page.height() - 1}) {
      EXPECT_GT(page.pixelColor(x, y).lightness(), 235) << x << "," << y;
    }
  }
}

// How much ink each row of the page holds: the sum of its darkness.
std::vector<double> InkPerRow(const QImage& page) {
  // The sums start at zero; a white pixel adds nothing and a black one 255.
  std::vector<double> ink(page.height());
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) ink[y] += 255 - qGray(page.pixel(x, y));
  return ink;
}

// Pearson's correlation: 1 if both rise and fall together, whatever their overall amount, and
// about 0 if they are unrelated. Both vectors must have the same length, and one with all values
// equal makes the divisor zero.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const auto mean = [](const std::vector<double>& v) {
    // The start value 0.0 keeps the sum in double; a plain 0 would add up in int and cut off
    // fractions.
    return std::accumulate(v.begin(), v.end(), 0.0) / v.size();
  };
  const double meanA = mean(a), meanB = mean(b);
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - meanA) * (b[i] - meanB);
    aa += (a[i] - meanA) * (a[i] - meanA);
    bb += (b[i] - meanB) * (b[i] - meanB);
  }
  return ab / std::sqrt(aa * bb);
}

// The page drawn three times as large for the zoomed window is the same page: brought down to the
// page's size it differs from it only by the JPEG's and the glyphs' smoothing, and its ink lies
// in the same rows; a line broken elsewhere or moved by a line's height would not.
// The chart draws the velocity towards the observer upward, and the readouts and the measurements
// count it positive that way: the page, in its picture and in its words, says the same of v_r.
TEST(InfoPage, CountsTheVelocityTowardsTheObserverAsTheChartDoes) {
  QString picture;
  for (const InfoPageBlock& block : InfoPageBlocks()) picture += QString(block.source).remove(u'|') + u'\n';
  for (const QString& text : {picture, InfoPageWords()}) {
    EXPECT_TRUE(
        text.contains(QStringLiteral("in Richtung des Beobachters (positiv, wenn er auf uns zukommt)")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("entfernt)"))) << text.toStdString();
  }
}

// The page drawn three times as large for the zoomed window is the same page: brought down to the
// page's size it differs from it only by the JPEG's and the glyphs' smoothing, and its ink lies
// in the same rows; a line broken elsewhere or moved by a line's height would not.
TEST(InfoPage, FinePageIsThePageThreeTimesAsLarge) {
  const QImage fine = FromResource("info_3x.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(fine.size(), QSize(3 * 799, 3 * 630));
  const QImage page = FromResource("info.jpg").convertToFormat(QImage::Format_RGB32);
  // The aspect ratio can be ignored since 2397 × 1890 is exactly three times 799 × 630; the smooth
  // transformation blends neighbouring pixels instead of picking single ones.
  const QImage down = fine.scaled(page.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  std::int64_t difference = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QRgb a = page.pixel(x, y), b = down.pixel(x, y);
      difference +=
          std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
  }
  // The divisor is the number of channel values, 1510110, so the limit is 16 of 255 levels on
  // average.
  EXPECT_LT(difference / (3.0 * 799 * 630), 16) << "mean difference per channel";
  const std::vector<double> ink = InkPerRow(page);
  EXPECT_GT(Correlation(ink, InkPerRow(down)), 0.8);  // 0.87 as drawn; two rows apart, 0.53
  // What the measure makes of the page moved down by half a line.
  std::vector<double> moved(ink.size(), 0);
  // Moves the ink down nine rows: the first nine stay 0, as white would, and the last nine drop
  // out. The low result expected shows that the limit of 0.8 above can tell a displaced page.
  std::copy(ink.begin(), ink.end() - 9, moved.begin() + 9);
  EXPECT_LT(Correlation(ink, moved), 0.5);
}

// White frame one pixel wide; only black and white; white lettering inside.
void ExpectIconDesign(const QImage& icon, int size, int pixel) {
  ASSERT_EQ(icon.size(), QSize(size, size));
  int whiteInside = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Makes the pixel opaque, as qRgb does, so that the comparisons depend on the colour alone.
      const QRgb colour = icon.pixel(x, y) | 0xFF000000u;
      ASSERT_TRUE(colour == qRgb(0, 0, 0) || colour == qRgb(255, 255, 255)) << size << ": " << x << "," << y;
      const bool frame = x < pixel || y < pixel || x >= size - pixel || y >= size - pixel;
      if (frame) {
        ASSERT_EQ(colour, qRgb(255, 255, 255)) << size << ": frame at " << x << "," << y;
      } else {
        whiteInside += colour == qRgb(255, 255, 255);
      }
    }
  }
  // At size 32 these two limits allow 129 to 511 white pixels inside the frame.
  EXPECT_GT(whiteInside, size * size / 8) << size << ": lettering";
  EXPECT_LT(whiteInside, size * size / 2) << size << ": lettering on black";
}

TEST(ProgramIcon, IsOne32By32ImageOf4BitsIn16Colours) {
  const QByteArray ico = Committed("icon.ico");
  // The icon directory takes 6 bytes and its one entry 16; then come an info header of 40 and a
  // palette of 16 colours of 4 bytes.
  ASSERT_GE(ico.size(), 22 + 40 + 64);
  EXPECT_EQ(LittleEndian(ico, 0, 2), 0u);
  EXPECT_EQ(LittleEndian(ico, 2, 2), 1u) << "icon";
  EXPECT_EQ(LittleEndian(ico, 4, 2), 1u) << "one image";
  EXPECT_EQ(LittleEndian(ico, 6, 1), 32u);
  EXPECT_EQ(LittleEndian(ico, 7, 1), 32u);
  EXPECT_EQ(LittleEndian(ico, 8, 1), 16u) << "colours";
  EXPECT_EQ(LittleEndian(ico, 12, 2), 4u) << "bits per pixel";
  const std::uint32_t offset = LittleEndian(ico, 18, 4);
  // The entry's offset and data size must lead exactly to the end of the file.
  EXPECT_EQ(offset + LittleEndian(ico, 14, 4), static_cast<std::uint32_t>(ico.size()));
  EXPECT_EQ(LittleEndian(ico, offset, 4), 40u);
  EXPECT_EQ(LittleEndian(ico, offset + 4, 4), 32u);
  // An icon's info header counts the 32 colour rows and the 32 mask rows together.
  EXPECT_EQ(LittleEndian(ico, offset + 8, 4), 64u) << "colour and mask rows";
  EXPECT_EQ(LittleEndian(ico, offset + 14, 2), 4u);
  // After the header and the palette come 32 rows of 16 bytes, at two pixels a byte, and 32 mask
  // rows of 4 bytes, at eight pixels a byte: 40 + 64 + 512 + 128 = 744 bytes from the offset on.
  EXPECT_EQ(static_cast<std::uint32_t>(ico.size()), offset + 40 + 16 * 4 + 32 * 16 + 32 * 4);

  ExpectIconDesign(FromResource("icon.ico"), 32, 1);
}

TEST(ProgramIcon, SmallThemeSizesShowThePixelDesignOfTheIconFile) {
  const QImage icon32 = FromResource("icons/32x32.png").convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(icon32, FromResource("icon.ico").convertToFormat(QImage::Format_RGB32));
  for (int size : {16, 24, 32}) {
    // The frame is one pixel wide at 16 too, where a 32nd of the side would be half a pixel.
    ExpectIconDesign(FromResource(QStringLiteral("icons/%1x%1.png").arg(size)), size, 1);
  }
}

// Rows of the 32 design's lettering, in its pixels: "PSR" in 4 to 14, "1913" in 18 to 28.
constexpr double kLetteringRows[2][2] = {{4, 14}, {18, 28}};

// From 48 pixels up the design is drawn from font outlines: smooth greys at the letters' edges,
// the frame a 32nd of the side, and the two lines of lettering in the rows of the 32 design.
TEST(ProgramIcon, LargeThemeSizesAreTheSmoothVectorDesign) {
  for (int size : {48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const QImage icon =
        FromResource(QStringLiteral("icons/%1x%1.png").arg(size)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(icon.size(), QSize(size, size));
    // Side of one pixel of the 32 design: 1.5 at size 48, 2 at 64, 4 at 128 and 8 at 256.
    const double unit = size / 32.0;
    // Rounded down, so at 48 only the outermost pixel must be pure white; the frame's half-covered
    // second pixel may be grey.
    const int frame = static_cast<int>(unit);
    std::set<int> levels;
    int inkTop = 0, inkBottom = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb pixel = icon.pixel(x, y);
        ASSERT_TRUE(IsGrey(pixel)) << x << "," << y;
        levels.insert(qRed(pixel));
        if (x < frame || y < frame || x >= size - frame || y >= size - frame) {
          ASSERT_EQ(qRed(pixel), 255) << "frame at " << x << "," << y;
          continue;
        }
        // Takes the distance to the nearest edge. Grey from the frame's inner edge would otherwise
        // be taken for lettering.
        const bool nearFrame = std::min({x, y, size - 1 - x, size - 1 - y}) < 2 * unit;
        if (nearFrame || qRed(pixel) == 0) continue;
        // Anti-aliasing may reach one pixel beyond a line's rows.
        const double row = (y + 0.5) / unit;
        // One pixel of this icon, measured in design pixels. At size 64 it is 0.5, so the upper
        // band reaches from 3.5 to 14.5, and y = 9 lies in it with its centre at 4.75.
        const double slack = 1 / unit;
        const bool top = row > kLetteringRows[0][0] - slack && row < kLetteringRows[0][1] + slack;
        const bool bottom = row > kLetteringRows[1][0] - slack && row < kLetteringRows[1][1] + slack;
        // Even the widest slack, two thirds at size 48, leaves the bands apart, so a pixel belongs
        // to one line at most.
        ASSERT_TRUE(top || bottom) << "lettering outside its rows at " << x << "," << y;
        (top ? inkTop : inkBottom) += 1;
      }
    }
    EXPECT_GT(levels.size(), 20u) << "edges smoothed with intermediate greys";
    // Each line is counted by itself, so a missing one cannot be made up for by the other.
    EXPECT_GT(inkTop, size * size / 16) << "PSR";
    EXPECT_GT(inkBottom, size * size / 16) << "1913";
  }
}

TEST(ProgramIcon, ScalableIconIsTheVectorDesignWithFontOutlines) {
  const QByteArray svg = Committed("icons/scalable.svg");
  EXPECT_TRUE(svg.contains("viewBox=\"0 0 32 32\"")) << svg.constData();
  EXPECT_FALSE(svg.contains("crispEdges")) << "drawn smooth, not as pixel squares";
  // In path data a capital C draws a cubic curve.
  EXPECT_GT(svg.count('C'), 20) << "the letters' curves";
}

TEST(Resources, HoldTheCommittedFiles) {
  for (const QString& name : kGenerated) {
    if (name.endsWith(".svg")) continue;  // for the desktop only
    QFile resource(QStringLiteral(":/assets/") + name);
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly)) << name.toStdString();
    // A missing committed file reads as empty and shows here as a difference from any resource
    // that has content.
    EXPECT_EQ(resource.readAll(), Committed(name)) << name.toStdString();
  }
}

TEST(Generator, DrawsExactlyTheCommittedFiles) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QProcess generator;
  generator.start(QStringLiteral(MAKEPICTURES), {folder.path()});
  // Waits a minute at most; the result is also false if the program could not be started.
  ASSERT_TRUE(generator.waitForFinished(60000));
  ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

  std::set<QString> written;
  for (QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    // Paths relative to the folder, such as icons/16x16.png, have the form used in the list of
    // generated names.
    written.insert(QDir(folder.path()).relativeFilePath(it.next()));
  }
  // Equality of the sets catches missing and additional files alike, so a new picture has to be
  // entered in the list.
  EXPECT_EQ(written, std::set<QString>(kGenerated.begin(), kGenerated.end()));
  for (const QString& name : kGenerated) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // Compared inside EXPECT_TRUE, so a failure prints the message and not the bytes of both
    // files.
    EXPECT_TRUE(file.readAll() == Committed(name))
        << name.toStdString() << " differs from the committed file. With no change to tools/pictures, a Qt, "
        << "FreeType or libjpeg update draws it differently: look at the new picture, and if it is right, "
        << "commit what build/tools/pictures/makepictures assets/ draws.";
  }
}

}  // namespace
