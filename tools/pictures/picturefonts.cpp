// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/picturefonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QString>
#include <stdexcept>

namespace {

// Loads five font files and hands out fonts by face. LoadPictureFonts stores the family name Qt
// reports for each file in a map that lasts as long as the process, and PictureFont looks it up
// there, so loading must come first.
struct FaceFile {
  FontFace face;
  const char* file;
};

// Debian packages fonts-dejavu-core (serif regular and bold, sans) and fonts-dejavu-extra (serif italic,
// sans condensed).
constexpr FaceFile kFaceFiles[] = {
    {FontFace::Serif, "DejaVuSerif.ttf"},
    {FontFace::SerifItalic, "DejaVuSerif-Italic.ttf"},
    {FontFace::SerifBold, "DejaVuSerif-Bold.ttf"},
    {FontFace::Sans, "DejaVuSans.ttf"},
    {FontFace::SansCondensedBold, "DejaVuSansCondensed-Bold.ttf"},
};

QHash<FontFace, QString>& LoadedFamilies() {
  static QHash<FontFace, QString> families;
  return families;
}

}  // namespace

void LoadPictureFonts() {
  for (const FaceFile& entry : kFaceFiles) {
    // The directory macro must be a string literal, since it is joined to "/" at compile time.
    const QString path = QStringLiteral(PULSAR_FONT_DIR "/") + QLatin1String(entry.file);
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A negative id means that Qt refused the file.
    if (id < 0 || families.isEmpty()) {
      throw std::runtime_error("cannot load the font file " + path.toStdString());
    }
    LoadedFamilies().insert(entry.face, families.first());
  }
}

QFont PictureFont(FontFace face, int pixelSize) {
  // A face that was not loaded yields an empty family name here, not an error.
  QFont font(LoadedFamilies().value(face));
  font.setPixelSize(pixelSize);
  // Weight and slant are set explicitly because faces can share a family name.
  const bool bold = face == FontFace::SerifBold || face == FontFace::SansCondensedBold;
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setItalic(face == FontFace::SerifItalic);
  // The condensed file shares its family name with the system's DejaVu Sans faces.
  if (face == FontFace::SansCondensedBold) font.setStretch(QFont::SemiCondensed);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setStyleStrategy(
      QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
  font.setKerning(true);
  return font;
}
