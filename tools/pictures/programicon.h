#pragma once
// The program icon: "PSR" over "1913" in white on black inside a white frame one pixel wide,
// drawn pixel by pixel so that it stays crisp.

#include <QByteArray>
#include <QImage>
#include <QList>

// The sizes of the desktop's icon theme. 16, 24 and 32 have lettering of their own; the larger
// ones are whole multiples of the 24 or 32 design.
inline constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// `size` is one of kProgramIconSizes.
QImage DrawProgramIcon(int size);

// The 16 colours of the icon file: the standard palette of 16-colour Windows icons.
QList<QRgb> ProgramIconPalette();

// The 32 design as scalable vector graphics, one square per pixel.
QByteArray ProgramIconSvg();
