// SPDX-License-Identifier: GPL-3.0-or-later
// Whole files or none: a write that fails at once or part-way, and a commit that fails, leave the
// folder as it was and say why; pictures get the format their name's suffix names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

#include "ui/classroom/filesaving.h"

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(content), content.size());
}

QStringList Entries(const QTemporaryDir& folder) {
  return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A save file whose disk takes only `room` bytes: the write that reaches beyond them writes what
// fits and reports that many, or fails with nothing written when nothing fits.
class FullDiskFile : public QSaveFile {
 public:
  FullDiskFile(const QString& path, qint64 room) : QSaveFile(path), room_(room) {}

 protected:
  qint64 writeData(const char* data, qint64 length) override {
    const qint64 fits = std::min(length, room_);
    if (fits == 0) return -1;
    room_ -= fits;
    return QSaveFile::writeData(data, fits);
  }

 private:
  qint64 room_;
};

// A save file whose commit cannot rename it over its target: meanwhile a folder took that name.
class TakenNameFile : public QSaveFile {
 public:
  using QSaveFile::QSaveFile;

 protected:
  qint64 writeData(const char* data, qint64 length) override {
    QDir().mkpath(fileName() + QStringLiteral("/darin"));
    return QSaveFile::writeData(data, length);
  }
};

const QByteArray OldContent("die alte Datei");
const QByteArray NewContent(5000, 'x');

TEST(WriteWholeFile, FailedWriteKeepsTheOldFileAndSaysTheDiskMayBeFull) {
  for (const qint64 room : {qint64{0}, qint64{1000}, NewContent.size() - 1}) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Diagramm.png"));
    Put(path, OldContent);
    QString reason;
    {
      // Windows removes a cancelled temporary file only when the file object goes.
      FullDiskFile file(path, room);
      reason = WriteWholeFile(file, NewContent);
    }
    EXPECT_TRUE(reason.contains(QStringLiteral("ist der Datenträger voll?")))
        << room << ": " << qPrintable(reason);
    EXPECT_EQ(Contents(path), OldContent) << room;
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("Diagramm.png")}) << room;
  }
}

TEST(WriteWholeFile, FailedCommitLeavesNoFileAndSaysSo) {
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Diagramm.png"));
  TakenNameFile file(path);
  const QString reason = WriteWholeFile(file, NewContent);
  EXPECT_TRUE(
      reason.startsWith(QStringLiteral("Die vorhandene Datei konnte nicht ersetzt werden. (Systemmeldung: ")))
      << qPrintable(reason);
  EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("Diagramm.png")});  // the folder alone
  EXPECT_EQ(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("darin")});
}

TEST(WriteWholeFile, ReplacesTheOldFile) {
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Messwerte.csv"));
  Put(path, OldContent);
  EXPECT_EQ(WriteWholeFile(path, NewContent), QString());
  EXPECT_EQ(Contents(path), NewContent);
  EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("Messwerte.csv")});
}

QImage ChartLike() {
  QImage picture(488, 408, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int x = 0; x < picture.width(); x += 8) painter.drawLine(x, 0, picture.width() - x, picture.height());
  return picture;
}

// The mean difference of the channels, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

TEST(WritePictureFile, TheSuffixNamesTheFormat) {
  struct Case {
    const char* name;
    QByteArray magic;  // the file's first bytes; empty: refused
  };
  const QByteArray png("\x89PNG\r\n\x1a\n"), bmp("BM"), jpeg("\xff\xd8\xff");
  const Case cases[] = {
      {"Diagramm.png", png},    {"Diagramm.PNG", png},   {"Diagramm.bmp", bmp},  {"Diagramm.Bmp", bmp},
      {"Diagramm.jpg", jpeg},   {"Diagramm.jpeg", jpeg}, {"Diagramm.JPG", jpeg}, {"Diagramm.gif", {}},
      {"Diagramm.png.txt", {}}, {"Diagramm", {}},        {"Diagramm.", {}},
  };
  const QImage picture = ChartLike();
  for (const Case& c : cases) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8(c.name));
    const QString reason = WritePictureFile(path, picture);
    if (c.magic.isEmpty()) {
      EXPECT_TRUE(reason.contains(QStringLiteral("PNG (.png), BMP (.bmp) oder JPEG (.jpg, .jpeg)")))
          << c.name << ": " << qPrintable(reason);
      EXPECT_TRUE(Entries(folder).isEmpty()) << c.name;
      continue;
    }
    EXPECT_EQ(reason, QString()) << c.name;
    EXPECT_TRUE(Contents(path).startsWith(c.magic)) << c.name;
    const QImage saved(path);
    ASSERT_EQ(saved.size(), picture.size()) << c.name;
    // PNG and BMP exactly; JPEG close enough that the thin lines keep their edges.
    EXPECT_LE(MeanDifference(saved, picture), c.magic == jpeg ? 1.0 : 0.0) << c.name;
  }
}

TEST(WriteCsvFile, TakesOnlyACsvName) {
  const struct {
    const char* name;
    bool written;
  } cases[] = {{"Messwerte.csv", true},   {"Messwerte.CSV", true},      {"Messwerte.gif", false},
               {"Messwerte.tiff", false}, {"Messwerte.csv.txt", false}, {"Messwerte", false}};
  for (const auto& c : cases) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8(c.name));
    const QString reason = WriteCsvFile(path, "Lauf;Farbe\r\n");
    if (c.written) {
      EXPECT_EQ(reason, QString()) << c.name;
      EXPECT_EQ(Contents(path), QByteArray("Lauf;Farbe\r\n")) << c.name;
    } else {
      EXPECT_TRUE(reason.contains(QStringLiteral("muss auf .csv enden")))
          << c.name << ": " << qPrintable(reason);
      EXPECT_TRUE(Entries(folder).isEmpty()) << c.name;
    }
  }
}

}  // namespace
