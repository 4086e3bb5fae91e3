// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The information page: what the system PSR 1913+16 is, what is measured of it and what the
// program computes, with the formulas of the model.

#include <QImage>

// 799 × 630 times `scale`, black text on white with the formulas in blue: at a larger scale the
// same page with the same lines, drawn finer. Needs the picture fonts loaded.
QImage DrawInfoPage(int scale = 1);
