// SPDX-License-Identifier: GPL-3.0-or-later
// Saving on a desktop: Qt's own file dialog, in German, asks where.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "ui/classroom/chartexport.h"

namespace {

// Asks for a file name in a modal dialog and passes it to the matching save method, which writes
// the file and reports failures. The entry points differ in title, suggested name, filters and
// first folder; AskForFile does the rest and returns an empty path on cancel, which ends the
// command without a message. A successful save updates folder_, so pictures and measurements share
// the last folder used.
const QString PngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString BmpFilter = QStringLiteral("BMP-Bild (*.bmp)");
const QString JpegFilter = QStringLiteral("JPEG-Bild (*.jpg *.jpeg)");

// The location may be empty or name a folder that does not exist; the home folder stands in then.
QString StartFolder(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

}  // namespace

QString ChartExport::AskForFile(const QString& title, const QString& name, const QStringList& filters,
                                const QString& firstFolder) {
  // The folder may have gone since.
  if (!QFileInfo(folder_).isDir()) folder_.clear();
  QFileDialog dialog(&dialogParent_, title, folder_.isEmpty() ? firstFolder : folder_);
  // Qt's own dialog, so that its texts are German whatever the desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
  dialog.setNameFilters(filters);
  // filterSelected comes only when a filter is picked, so the start value is taken from the
  // suggested name, whose suffix must belong to the first filter.
  dialog.setDefaultSuffix(QFileInfo(name).suffix());
  // "PNG-Bild, 300 dpi (*.png)" is cut after "*." to "png)", and without the bracket "png" is
  // left. A filter text must therefore contain "*.", or the suffix becomes empty.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    // The first suffix the filter lists: "jpg" of "JPEG-Bild (*.jpg *.jpeg)".
    dialog.setDefaultSuffix(filter.section(QStringLiteral("*."), 1, 1).section(u' ', 0, 0).remove(u')'));
  });
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void ChartExport::SaveChartAs() {
  const QString path =
      AskForFile(QStringLiteral("Diagramm speichern"), QStringLiteral("Radialgeschwindigkeit.png"),
                 {PngFilter, BmpFilter, JpegFilter}, StartFolder(QStandardPaths::PicturesLocation));
  // The dialog only adds a missing suffix; one typed by the user arrives here unchanged, and
  // SaveChart decides whether it will do.
  if (!path.isEmpty()) SaveChart(path);
}

void ChartExport::SaveChartWithAxesAs() {
  const QString path = AskForFile(
      QStringLiteral("Diagramm mit Achsen speichern"), QStringLiteral("Radialgeschwindigkeit mit Achsen.png"),
      {QStringLiteral("PNG-Bild, 300 dpi (*.png)"), QStringLiteral("PDF-Dokument (*.pdf)")},
      StartFolder(QStandardPaths::PicturesLocation));
  if (!path.isEmpty()) SaveChartWithAxes(path);
}

void ChartExport::SaveMeasurementsAs() {
  const QString path =
      AskForFile(QStringLiteral("Messwerte speichern"), QStringLiteral("Radialgeschwindigkeit.csv"),
                 {QStringLiteral("CSV-Datei (*.csv)")}, StartFolder(QStandardPaths::DocumentsLocation));
  if (!path.isEmpty()) SaveMeasurements(path);
}
