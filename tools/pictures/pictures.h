#pragma once
// Every picture of the window that is drawn here, encoded as the file the program carries.

#include <QByteArray>
#include <QString>
#include <vector>

struct PictureFile {
  QString path;  // relative to the assets folder
  QByteArray bytes;
};

// Needs a QGuiApplication on the offscreen platform; throws std::runtime_error when a font file
// is missing or an encoder fails.
std::vector<PictureFile> MakePictures();
