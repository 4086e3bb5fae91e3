// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The information page: what the system PSR 1913+16 is, what is measured of it and what the
// program computes, with the formulas of the model.

#include <QImage>
#include <QString>
#include <vector>

// A paragraph in HTML, with "|" where a long word may be hyphenated, or a formula in the TeX-like
// notation of formula.h.
struct InfoPageBlock {
  enum Kind { Paragraph, Formula } kind;
  QString source;
};

// What the page says below its title, from top to bottom.
std::vector<InfoPageBlock> InfoPageBlocks();

// 799 × 630 times `scale`, black text on white with the formulas in blue: at a larger scale the
// same page with the same lines, drawn finer. Needs the picture fonts loaded.
QImage DrawInfoPage(int scale = 1);
