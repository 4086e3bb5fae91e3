// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/filesaving.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include "ui/platform/message.h"

namespace {

// High enough that the chart's one-pixel curves keep clean edges.
constexpr int JpegQuality = 95;

QString OpenFailureReason(const QString& path) {
  const QFileInfo folder(QFileInfo(path).absolutePath());
  if (!folder.isDir()) return QStringLiteral("Den Ordner gibt es nicht.");
  return folder.isWritable() ? QStringLiteral("Die Datei konnte nicht angelegt werden.")
                             : QStringLiteral("In diesen Ordner darf nicht geschrieben werden.");
}

QString WriteFailureReason(const QSaveFile& file) {
  // A write that falls short of the disk's end leaves no error behind.
  return file.error() == QFileDevice::RenameError
             ? QStringLiteral("Die vorhandene Datei konnte nicht ersetzt werden.")
             : QStringLiteral(
                   "Die Datei konnte nicht vollständig geschrieben werden; ist der Datenträger voll?");
}

}  // namespace

QString WriteWholeFile(const QString& path, const QByteArray& content) {
  QSaveFile file(path);
  return WriteWholeFile(file, content);
}

QString WriteWholeFile(QSaveFile& file, const QByteArray& content) {
  const QString path = file.fileName();
  if (QFileInfo(path).isDir()) return QStringLiteral("Unter diesem Namen gibt es schon einen Ordner.");
  // Unbuffered, so that every write reaches the disk at once and fails there: Qt 6.4's commit()
  // ignores a failed flush of the write buffer and would put an empty file in the old one's place.
  QString reason;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    reason = OpenFailureReason(path);
  else if (file.write(content) != content.size() || !file.commit())
    reason = WriteFailureReason(file);
  else
    return {};
  if (file.error() != QFileDevice::NoError)
    reason += QStringLiteral(" (Systemmeldung: %1)").arg(file.errorString());
  file.cancelWriting();
  return reason;
}

bool ToldWriteFailure(QWidget& parent, const QString& title, const QString& failure, const QString& path,
                      const QString& reason) {
  if (reason.isEmpty()) return true;
  ShowMessage(
      parent, QMessageBox::Warning, title,
      QStringLiteral("%1\n\nDatei: %2\n\nGrund: %3").arg(failure, QDir::toNativeSeparators(path), reason));
  return false;
}

QString WriteCsvFile(const QString& path, const QByteArray& csv) {
  if (QFileInfo(path).suffix().toLower() != u"csv")
    return QStringLiteral(
        "Die Messwerte werden als CSV-Datei (.csv) gespeichert; der Dateiname muss auf .csv enden.");
  return WriteWholeFile(path, csv);
}

QString EncodePicture(const QString& suffix, const QImage& picture, QByteArray& content) {
  const QString lower = suffix.toLower();
  const char* const format = lower == u"png"                       ? "PNG"
                             : lower == u"bmp"                     ? "BMP"
                             : lower == u"jpg" || lower == u"jpeg" ? "JPEG"
                                                                   : nullptr;
  if (!format)
    return QStringLiteral(
        "Bilder werden als PNG (.png), BMP (.bmp) oder JPEG (.jpg, .jpeg) gespeichert; "
        "der Dateiname muss auf eine dieser Endungen enden.");
  content.clear();
  QBuffer buffer(&content);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (qstrcmp(format, "JPEG") == 0) writer.setQuality(JpegQuality);
  if (!writer.write(picture))
    return QStringLiteral("Das Bild konnte nicht umgewandelt werden. (Systemmeldung: %1)")
        .arg(writer.errorString());
  return {};
}

QString WritePictureFile(const QString& path, const QImage& picture) {
  // Encoded in memory first: the picture writers do not all check that their writes arrive.
  QByteArray content;
  if (QString reason = EncodePicture(QFileInfo(path).suffix(), picture, content); !reason.isEmpty())
    return reason;
  return WriteWholeFile(path, content);
}
