#include "picturefonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QString>
#include <stdexcept>

namespace {

struct FaceFile {
  FontFace face;
  const char* file;
};

// Debian packages fonts-dejavu-core (regular, bold and sans) and fonts-dejavu-extra (italic).
constexpr FaceFile kFaceFiles[] = {
    {FontFace::Serif, "DejaVuSerif.ttf"},
    {FontFace::SerifItalic, "DejaVuSerif-Italic.ttf"},
    {FontFace::SerifBold, "DejaVuSerif-Bold.ttf"},
    {FontFace::Sans, "DejaVuSans.ttf"},
};

QHash<FontFace, QString>& LoadedFamilies() {
  static QHash<FontFace, QString> families;
  return families;
}

}  // namespace

void LoadPictureFonts() {
  for (const FaceFile& entry : kFaceFiles) {
    const QString path = QStringLiteral(PULSAR_FONT_DIR "/") + QLatin1String(entry.file);
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
      throw std::runtime_error("cannot load the font file " + path.toStdString());
    }
    LoadedFamilies().insert(entry.face, families.first());
  }
}

QFont PictureFont(FontFace face, int pixelSize) {
  QFont font(LoadedFamilies().value(face));
  font.setPixelSize(pixelSize);
  font.setWeight(face == FontFace::SerifBold ? QFont::Bold : QFont::Normal);
  font.setItalic(face == FontFace::SerifItalic);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setStyleStrategy(
      QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
  font.setKerning(true);
  return font;
}
