// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files written whole or not at all: the bytes go to a temporary file beside the target, which
// replaces it only once every byte has been written, so that a failure (a full disk, a folder
// without write permission) leaves an existing file as it was. Reasons are German, for the user.

#include <QByteArray>
#include <QString>

class QImage;
class QSaveFile;
class QWidget;

// Writes `content` to `path`. Returns an empty string on success, else the reason.
QString WriteWholeFile(const QString& path, const QByteArray& content);
// The same through `file`, which names the path and is not open yet; tests hand in one that fails.
QString WriteWholeFile(QSaveFile& file, const QByteArray& content);

// Tells the user in a German message box over `parent` that the file at `path` was not written:
// `title` as its caption, `failure` and the `reason` in its text. Returns whether the reason was
// empty, that is, whether all went well and nothing was said.
bool ToldWriteFailure(QWidget& parent, const QString& title, const QString& failure, const QString& path,
                      const QString& reason);

// Writes the measurements' CSV text to `path`, whose name must end in .csv, in any case; any other
// is refused and nothing is written. Returns an empty string on success, else the reason.
QString WriteCsvFile(const QString& path, const QByteArray& csv);

// Encodes `picture` into `content` in the format that `suffix` names: png, bmp, jpg or jpeg, in any
// case. Returns an empty string on success, else the reason.
QString EncodePicture(const QString& suffix, const QImage& picture, QByteArray& content);

// Writes `picture` to `path` in the format its suffix names: .png, .bmp, .jpg or .jpeg, in any
// case. Any other suffix is refused and nothing is written. Returns an empty string on success,
// else the reason.
QString WritePictureFile(const QString& path, const QImage& picture);
