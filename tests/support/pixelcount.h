// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counting the pixels of one colour in a picture.

#include <QImage>

#include "view/pixelcanvas.h"

inline int CountColour(const QImage& picture, Colour colour) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) count += FromQRgb(picture.pixel(x, y)) == colour;
  return count;
}
