// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Per-pixel access to a picture in the system's 0xBBGGRR colours. A read outside the picture
// yields InvalidColour; a write outside has no effect.

#include <QImage>

#include "sim/simulationstate.h"

inline constexpr Colour InvalidColour = 0xFFFFFFFF;

inline QRgb ToQRgb(Colour colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

inline Colour FromQRgb(QRgb rgb) {
  return static_cast<Colour>(qRed(rgb)) | static_cast<Colour>(qGreen(rgb)) << 8 |
         static_cast<Colour>(qBlue(rgb)) << 16;
}

// The rows of a picture in QImage::Format_RGB32, taken once for many writes: every call of
// QImage::scanLine() first asks whether the picture is shared.
class PictureRows {
 public:
  explicit PictureRows(QImage& picture)
      : bits_(reinterpret_cast<QRgb*>(picture.bits())),
        stride_(picture.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))) {}
  QRgb* operator[](int y) const { return bits_ + y * stride_; }

 private:
  QRgb* bits_;
  qsizetype stride_;
};

class PixelCanvas {
 public:
  // The picture must be in QImage::Format_RGB32; it is not copied.
  explicit PixelCanvas(QImage& picture) : picture_(picture) {}

  Colour Pixel(int x, int y) const {
    if (!Contains(x, y)) return InvalidColour;
    return FromQRgb(reinterpret_cast<const QRgb*>(picture_.constScanLine(y))[x]);
  }

  void SetPixel(int x, int y, Colour colour) {
    if (!Contains(x, y)) return;
    reinterpret_cast<QRgb*>(picture_.scanLine(y))[x] = ToQRgb(colour);
  }

  bool Contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < picture_.width() && y < picture_.height();
  }

 private:
  QImage& picture_;
};
