// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture of the program into the given assets folder: makepictures <assets folder>.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <exception>

#include "tools/pictures/pictures.h"

int main(int argc, char* argv[]) {
  // Glyphs are rasterised the same way whatever desktop the tool is started on.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: makepictures <assets folder>\n", stderr);
    return 2;
  }
  try {
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const PictureFile& picture : MakePictures()) {
      const QString path = folder.filePath(picture.path);
      QSaveFile file(path);
      if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly) ||
          file.write(picture.bytes) != picture.bytes.size() || !file.commit()) {
        std::fprintf(stderr, "makepictures: cannot write %s\n", qPrintable(path));
        return 1;
      }
      std::printf("%s (%lld bytes)\n", qPrintable(path), static_cast<long long>(picture.bytes.size()));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "makepictures: %s\n", error.what());
    return 1;
  }
  return 0;
}
