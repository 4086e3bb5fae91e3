// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every picture of the program, encoded as the file it carries.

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
