// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The empty velocity chart: white with a 0xFEFEFE border, the two black axes with open arrowheads
// and the two German labels, sharp black on white.

#include <QImage>

// 488 × 408. The axes cross at (27, 202), where the chart puts time 0 and velocity 0. Throws
// std::runtime_error when a label does not fit its place with the font.
QImage DrawChartPicture();
