// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program icon: "PSR" over "1913" in white on black inside a white frame. The small sizes are
// drawn pixel by pixel so that they stay crisp; from 48 pixels up, and as scalable graphics, the
// lettering is the outline of a real font.

#include <QByteArray>
#include <QImage>
#include <QList>

// The sizes of the desktop's icon theme. 16, 24 and 32 have lettering of their own; the larger
// ones are the vector design, anti-aliased.
inline constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// `size` is one of kProgramIconSizes. From 48 up it needs the fonts of LoadPictureFonts().
QImage DrawProgramIcon(int size);

// The 16 colours of the icon file: the standard palette of 16-colour Windows icons.
QList<QRgb> ProgramIconPalette();

// The vector design as scalable vector graphics on a 32 × 32 view box; needs the fonts of
// LoadPictureFonts().
QByteArray ProgramIconSvg();
