// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/pagefit.h"

#include <algorithm>

// Takes the tighter of the width and height ratios, capped at 1: 1200 × 800 in 600 × 600 gives
// 0.5.
double ShrinkingFactor(QSize content, QSize room) {
  if (content.isEmpty() || room.isEmpty()) return 1;
  return std::min({1.0, static_cast<double>(room.width()) / content.width(),
                   static_cast<double>(room.height()) / content.height()});
}
