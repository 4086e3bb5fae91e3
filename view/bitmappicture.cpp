// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/bitmappicture.h"

#include <QResource>
#include <QtEndian>

#include <cstdlib>

// Turns a bitmap's bytes into an RGB32 picture, checking the header and the size of the pixel data
// before reading any pixel. Rows are then written from the top down, whichever way they are
// stored. The loader tries this decoder first and gives the resource to Qt's reader when the
// result is null.
QImage DecodeBitmap24(const QByteArray& bytes) {
  constexpr qint64 FileHeaderSize = 14, InfoHeaderSize = 40, MostPixels = 1 << 15;
  if (bytes.size() < FileHeaderSize + InfoHeaderSize || !bytes.startsWith("BM")) return {};
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const qint64 offset = qFromLittleEndian<quint32>(data + 10);
  const qint64 headerSize = qFromLittleEndian<quint32>(data + 14);
  const qint64 width = qFromLittleEndian<qint32>(data + 18);
  const qint64 height = qFromLittleEndian<qint32>(data + 22);  // below zero: top row first
  const qint64 rows = std::llabs(height);
  if (headerSize < InfoHeaderSize || qFromLittleEndian<quint16>(data + 26) != 1 ||
      qFromLittleEndian<quint16>(data + 28) != 24 || qFromLittleEndian<quint32>(data + 30) != 0 ||
      width <= 0 || width > MostPixels || rows == 0 || rows > MostPixels)
    return {};
  // Stored rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes (15
  // + 3) / 4 * 4 = 16.
  const qint64 stride = (width * 3 + 3) / 4 * 4;
  if (offset < FileHeaderSize + headerSize || offset + stride * rows > bytes.size()) return {};

  QImage picture(static_cast<int>(width), static_cast<int>(rows), QImage::Format_RGB32);
  if (picture.isNull()) return {};
  if (const auto perMetre = qFromLittleEndian<qint32>(data + 38); perMetre > 0)
    picture.setDotsPerMeterX(perMetre);
  if (const auto perMetre = qFromLittleEndian<qint32>(data + 42); perMetre > 0)
    picture.setDotsPerMeterY(perMetre);
  for (qint64 y = 0; y < rows; ++y) {
    // With a positive height the bottom row is stored first: of 3 rows, y = 0 reads stored row 2.
    const uchar* source = data + offset + stride * (height > 0 ? rows - 1 - y : y);
    auto* target = reinterpret_cast<QRgb*>(picture.scanLine(static_cast<int>(y)));
    for (qint64 x = 0; x < width; ++x, source += 3) target[x] = qRgb(source[2], source[1], source[0]);
  }
  return picture;
}

QImage LoadResourcePicture(const QString& path) {
  const QImage picture = DecodeBitmap24(QResource(path).uncompressedData());
  return picture.isNull() ? QImage(path).convertToFormat(QImage::Format_RGB32) : picture;
}
