// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pixel-level looks at the scene's screen picture.

#include <QImage>
#include <QRegion>

#include "tests/support/pixelcount.h"
#include "view/pixelcanvas.h"
#include "view/scenesurface.h"

inline Colour ColourAt(const QImage& picture, int x, int y) { return FromQRgb(picture.pixel(x, y)); }

// The pixels in which two pictures of the same size differ.
inline QRegion DifferingPixels(const QImage& a, const QImage& b) {
  QRegion region;
  for (int y = 0; y < a.height(); ++y) {
    int x = 0;
    while (x < a.width()) {
      if (a.pixel(x, y) == b.pixel(x, y)) {
        ++x;
        continue;
      }
      const int begin = x;
      while (x < a.width() && a.pixel(x, y) != b.pixel(x, y)) ++x;
      region += QRect(begin, y, x - begin, 1);
    }
  }
  return region;
}

// The screen areas changed since the last look, as one region.
inline QRegion TakeChangedRegion(SceneSurface& surface) {
  QRegion changed;
  surface.TakeChangedRects([&](const QRect& rect) { changed += rect; });
  return changed;
}

// Direct drawing over every pixel of the scene, in a colour that no retained content has.
inline constexpr Colour Transient = 0x123456;

inline void CoverWithTransient(SceneSurface& surface) {
  for (int y = 0; y < SceneSurface::Height; ++y)
    for (int x = 0; x < SceneSurface::Width; ++x) surface.Canvas().SetPixel(x, y, Transient);
}
