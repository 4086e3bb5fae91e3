// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts of the pictures, loaded from their files so that the drawn text does not depend on
// which fonts the machine's font configuration happens to prefer.

#include <QFont>

enum class FontFace { Serif, SerifItalic, SerifBold, Sans, SansCondensedBold };

// Registers the DejaVu font files with the application; needs a QGuiApplication. Throws
// std::runtime_error naming the file that is missing or unreadable.
void LoadPictureFonts();

// A font of the loaded files at `pixelSize`, anti-aliased in grey levels, never replaced by
// another font for a missing character.
QFont PictureFont(FontFace face, int pixelSize);
