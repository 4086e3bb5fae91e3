// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/picturefiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <stdexcept>
#include <string>

namespace {

// Turns finished images into the bytes of BMP, JPEG, PNG and icon files, all in memory. The first
// three share a helper around QImageWriter that throws with the writer's own message on failure.
// Because that writer decides details of the layout itself, the bitmap and JPEG encoders inspect
// the bytes afterwards and throw if the expected form is missing. The JPEG encoder also patches
// the density in place, finding it by walking the marker segments. The icon is assembled by hand,
// field by field, in little-endian order, whereas the JPEG fields are big-endian.
QByteArray EncodeWithQt(const QImage& picture, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  if (!writer.write(picture)) {
    throw std::runtime_error(std::string("cannot encode ") + format + ": " +
                             writer.errorString().toStdString());
  }
  return bytes;
}

// Does no bounds check: two bytes must exist at `at`. The segment walk makes sure of that with its
// `at + 4` condition.
quint16 ReadBig16(const QByteArray& bytes, qsizetype at) {
  return qFromBigEndian<quint16>(bytes.constData() + at);
}

// Overwrites two bytes without changing the size, so offsets found by a running walk stay valid.
void WriteBig16(QByteArray& bytes, qsizetype at, quint16 value) { qToBigEndian(value, bytes.data() + at); }

// Walks the marker segments up to the start of the scan; `visit` gets each marker and the
// offset of its segment's payload (after the length field).
template <typename Visit>
void ForEachJpegSegment(const QByteArray& jpeg, Visit visit) {
  qsizetype at = 2;  // after SOI
  while (at + 4 <= jpeg.size() && static_cast<quint8>(jpeg[at]) == 0xFF) {
    const quint8 marker = static_cast<quint8>(jpeg[at + 1]);
    const quint16 length = ReadBig16(jpeg, at + 2);
    // The length counts its own two bytes but not the two of the marker. A segment at offset 2
    // with length 16 has its 14 payload bytes from offset 6, and the next marker is at 20. One
    // that would run past the end is not visited.
    if (at + 2 + length > jpeg.size()) break;
    visit(marker, at + 4, length - 2);
    if (marker == 0xDA) break;  // SOS: entropy-coded data follows
    at += 2 + length;
  }
}

void Append16(QByteArray& bytes, quint16 value) {
  char little[2];
  qToLittleEndian(value, little);
  bytes.append(little, 2);
}

void Append32(QByteArray& bytes, quint32 value) {
  char little[4];
  qToLittleEndian(value, little);
  bytes.append(little, 4);
}

}  // namespace

QByteArray EncodeBmp24(const QImage& picture) {
  QByteArray bmp = EncodeWithQt(picture.convertToFormat(QImage::Format_RGB32), "bmp");
  // The bit count is at 14 bytes of file header plus 14 into the info header; 30 bytes are the
  // least that contain it.
  if (bmp.size() < 30 || qFromLittleEndian<quint16>(bmp.constData() + 28) != 24) {
    throw std::runtime_error("the bitmap writer did not write 24 bits per pixel");
  }
  return bmp;
}

QByteArray EncodeJpeg(const QImage& picture, int quality) {
  QImage page = picture.convertToFormat(QImage::Format_RGB32);
  constexpr int kDotsPerInch = 300;
  page.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
  page.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));
  QByteArray jpeg = EncodeWithQt(page, "jpeg", quality);

  // Both flags start false, so a segment that never turns up fails the check below just like one
  // with the wrong contents.
  bool jfif = false;
  bool baseline420 = false;
  ForEachJpegSegment(jpeg, [&](quint8 marker, qsizetype payload, qsizetype length) {
    if (marker == 0xE0 && length >= 14 && jpeg.mid(payload, 5) == QByteArray("JFIF", 5)) {
      // The density is set here rather than trusted to the writer's rounding of dots per metre.
      jpeg[payload + 7] = 1;  // units: dots per inch
      WriteBig16(jpeg, payload + 8, kDotsPerInch);
      WriteBig16(jpeg, payload + 10, kDotsPerInch);
      jfif = true;
    }
    // Six bytes of frame header and three for each of three components make 15. The sampling bytes
    // are at 7, 10 and 13: 0x22 for the first against 0x11 for the others halves the chroma both
    // ways.
    if (marker == 0xC0 && length >= 15) {
      baseline420 = jpeg[payload] == 8 && jpeg[payload + 5] == 3 &&
                    static_cast<quint8>(jpeg[payload + 7]) == 0x22 && jpeg[payload + 10] == 0x11 &&
                    jpeg[payload + 13] == 0x11;
    }
  });
  if (!jfif || !baseline420) {
    throw std::runtime_error("the JPEG writer did not write a baseline 4:2:0 JFIF file");
  }
  return jpeg;
}

QByteArray EncodePng(const QImage& picture) { return EncodeWithQt(picture, "png"); }

QByteArray EncodeIco4(const QImage& picture, const QList<QRgb>& palette) {
  if (palette.size() != 16 || picture.width() > 256 || picture.height() > 256) {
    throw std::runtime_error("a 4-bit icon needs 16 colours and at most 256 × 256 pixels");
  }
  const int width = picture.width();
  const int height = picture.height();
  // Rows are padded to whole groups of 4 bytes. At 32 pixels wide a colour row takes 16 bytes and
  // a mask row 4, so a 32 × 32 image has 40 + 64 + 20 * 32 = 744 bytes.
  const int colourRowBytes = (width * 4 + 31) / 32 * 4;
  const int maskRowBytes = (width + 31) / 32 * 4;
  constexpr quint32 kInfoHeaderBytes = 40;
  const quint32 imageBytes =
      kInfoHeaderBytes + 16 * 4 + (colourRowBytes + maskRowBytes) * static_cast<quint32>(height);

  QByteArray ico;
  Append16(ico, 0);                             // reserved
  Append16(ico, 1);                             // type: icon
  Append16(ico, 1);                             // one image
  ico.append(static_cast<char>(width & 0xFF));  // 256 is written as 0
  ico.append(static_cast<char>(height & 0xFF));
  ico.append(static_cast<char>(16));  // colours
  ico.append('\0');
  Append16(ico, 1);  // planes
  Append16(ico, 4);  // bits per pixel
  Append32(ico, imageBytes);
  Append32(ico, 6 + 16);  // offset of the image

  Append32(ico, kInfoHeaderBytes);
  Append32(ico, static_cast<quint32>(width));
  Append32(ico, static_cast<quint32>(2 * height));  // colour rows and mask rows
  Append16(ico, 1);
  Append16(ico, 4);
  Append32(ico, 0);  // uncompressed
  Append32(ico, imageBytes - kInfoHeaderBytes - 16 * 4);
  Append32(ico, 0);
  Append32(ico, 0);
  Append32(ico, 16);
  Append32(ico, 0);
  // Entries are stored as blue, green, red and a zero; their order here defines the indices
  // written below.
  for (QRgb colour : palette) {
    ico.append(static_cast<char>(qBlue(colour)));
    ico.append(static_cast<char>(qGreen(colour)));
    ico.append(static_cast<char>(qRed(colour)));
    ico.append('\0');
  }

  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = height - 1; y >= 0; --y) {  // bottom-up
    QByteArray row(colourRowBytes, '\0');
    for (int x = 0; x < width; ++x) {
      // Alpha is forced to opaque before the exact comparison, so palette entries must be opaque
      // as well.
      const qsizetype index = palette.indexOf(rgb.pixel(x, y) | 0xFF000000u);
      if (index < 0) throw std::runtime_error("the icon uses a colour outside its palette");
      // Two pixels share a byte, the left one in the high half: indices 15 and 0 give 0xF0.
      row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
    }
    ico.append(row);
  }
  ico.append(QByteArray(maskRowBytes * height, '\0'));  // every pixel opaque
  return ico;
}
