// SPDX-License-Identifier: GPL-3.0-or-later
// The direct reader of uncompressed 24-bit bitmaps: it reads the committed pictures exactly as Qt's
// reader does, pads and orders rows right, and refuses whatever it cannot read whole.

#include "view/bitmappicture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Stores the lowest `size` bytes of `value`, least significant first, into bytes that must already
// exist. A negative number passed as unsigned keeps its two's complement form: −2 in 4 bytes
// becomes FE FF FF FF.
void PutLittle(QByteArray& bytes, int at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// A 3 × 2 bitmap: its rows are 9 bytes of pixels and 3 of padding. Pixel (x, y) is (r, g, b) =
// (10 x + y, 100 + x, 200 + y); `topRowFirst` stores the rows downwards with a negative height.
QByteArray SmallBitmap(bool topRowFirst) {
  // Rows are padded to a multiple of 4 bytes, so 9 becomes 12. The pixels follow 14 bytes of file
  // header and 40 of info header, which makes 54 + 2 · 12 = 78 bytes in all.
  constexpr int Width = 3, Height = 2, Stride = 12, Offset = 54;
  QByteArray bytes(Offset + Stride * Height, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLittle(bytes, 2, bytes.size(), 4);
  PutLittle(bytes, 10, Offset, 4);
  PutLittle(bytes, 14, 40, 4);
  PutLittle(bytes, 18, Width, 4);
  PutLittle(bytes, 22, static_cast<std::uint32_t>(topRowFirst ? -Height : Height), 4);
  PutLittle(bytes, 26, 1, 2);
  PutLittle(bytes, 28, 24, 2);
  PutLittle(bytes, 38, 2835, 4);
  PutLittle(bytes, 42, 2835, 4);
  for (int y = 0; y < Height; ++y) {
    // With the bottom row first, picture row 0 is stored as row 1 and begins at byte 54 + 12 = 66.
    const int stored = topRowFirst ? y : Height - 1 - y;
    for (int x = 0; x < Width; ++x) {
      const int at = Offset + stored * Stride + 3 * x;
      // A pixel is stored blue, green, red: pixel (2, 1) becomes 201, 102, 21. No two pixels are
      // alike, so swapped rows, columns or channels show up.
      bytes[at] = static_cast<char>(200 + y);
      bytes[at + 1] = static_cast<char>(100 + x);
      bytes[at + 2] = static_cast<char>(10 * x + y);
    }
  }
  return bytes;
}

TEST(BitmapPicture, ReadsTheCommittedPicturesAsQtDoes) {
  for (const char* name : {"chart.bmp", "telescope.bmp", "arrow_left.bmp", "arrow_right.bmp"}) {
    SCOPED_TRACE(name);
    const QString path = QStringLiteral(PULSAR_ASSETS_DIR "/") + QString::fromLatin1(name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage read = DecodeBitmap24(file.readAll());
    const QImage byQt = QImage(path).convertToFormat(QImage::Format_RGB32);
    // Two null images compare equal, so a picture that neither reader could open would otherwise
    // pass.
    ASSERT_FALSE(byQt.isNull());
    EXPECT_EQ(read, byQt);
    EXPECT_EQ(read.format(), QImage::Format_RGB32);
    // Comparing images leaves their resolution out, so it needs checks of its own.
    EXPECT_EQ(read.dotsPerMeterX(), byQt.dotsPerMeterX());
    EXPECT_EQ(read.dotsPerMeterY(), byQt.dotsPerMeterY());
  }
  EXPECT_EQ(LoadResourcePicture(QStringLiteral(":/assets/chart.bmp")),
            QImage(QStringLiteral(PULSAR_ASSETS_DIR "/chart.bmp")).convertToFormat(QImage::Format_RGB32));
}

TEST(BitmapPicture, PaddedRowsInEitherOrder) {
  for (const bool topRowFirst : {false, true}) {
    SCOPED_TRACE(topRowFirst ? "top row first" : "bottom row first");
    const QImage read = DecodeBitmap24(SmallBitmap(topRowFirst));
    // Stops here on a wrong size, before pixels outside the image are asked for.
    ASSERT_EQ(read.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(read.pixel(x, y), qRgb(10 * x + y, 100 + x, 200 + y)) << x << "," << y;
    EXPECT_EQ(read.dotsPerMeterX(), 2835);
  }
}

TEST(BitmapPicture, RefusesWhatItCannotReadWhole) {
  struct Case {
    std::string name;
    std::function<void(QByteArray&)> spoil;
  };
  // Each entry spoils one thing in a valid bitmap. The width is at byte 18, the height at 22, the
  // bits per pixel at 28 and the compression at 30. Cutting one byte leaves 77 of 78 and removes
  // only padding, yet the picture must still be refused.
  const std::vector<Case> cases = {
      {"not a bitmap", [](QByteArray& b) { b[0] = 'P'; }},
      {"32 bits a pixel", [](QByteArray& b) { PutLittle(b, 28, 32, 2); }},
      {"run-length compressed", [](QByteArray& b) { PutLittle(b, 30, 1, 4); }},
      {"no width", [](QByteArray& b) { PutLittle(b, 18, 0, 4); }},
      {"negative width", [](QByteArray& b) { PutLittle(b, 18, static_cast<std::uint32_t>(-3), 4); }},
      {"no rows", [](QByteArray& b) { PutLittle(b, 22, 0, 4); }},
      {"absurd width", [](QByteArray& b) { PutLittle(b, 18, 1u << 30, 4); }},
      {"pixels cut short", [](QByteArray& b) { b.chop(1); }},
      {"pixels inside the header", [](QByteArray& b) { PutLittle(b, 10, 20, 4); }},
      {"header cut short", [](QByteArray& b) { b.truncate(30); }},
      {"empty", [](QByteArray& b) { b.clear(); }},
  };
  for (const Case& each : cases) {
    // A fresh bitmap for each case keeps one case's damage out of the next.
    QByteArray bytes = SmallBitmap(false);
    each.spoil(bytes);
    EXPECT_TRUE(DecodeBitmap24(bytes).isNull()) << each.name;
  }
  EXPECT_TRUE(LoadResourcePicture(QStringLiteral(":/assets/nicht-da.bmp")).isNull());
}

}  // namespace
