// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/chartexport.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <utility>

#include "ui/classroom/filesaving.h"
#include "ui/classroom/rememberedchoices.h"
#include "view/worksheetchart.h"

namespace {

const QString PngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString BmpFilter = QStringLiteral("BMP-Bild (*.bmp)");
const QString JpegFilter = QStringLiteral("JPEG-Bild (*.jpg *.jpeg)");
const QString FolderKey = QStringLiteral("Dateien/Ordner");

// The folder as a URL, in ASCII whatever its name, and back; empty where it is no folder now.
QString FolderText(const QString& folder) { return QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded); }
QString FolderOf(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  const QString folder = url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QString StartFolder(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

}  // namespace

ChartExport::ChartExport(const VelocityChart& chart, const SimulationState& state, QWidget& dialogParent,
                         std::function<std::string()> decimalSeparator, RememberedChoices* remembered)
    : chart_(chart),
      state_(state),
      dialogParent_(dialogParent),
      decimalSeparator_(std::move(decimalSeparator)),
      remembered_(remembered),
      folder_(remembered ? FolderOf(remembered->Text(FolderKey)) : QString()) {}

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
  dialog.setDefaultSuffix(QFileInfo(name).suffix());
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

bool ChartExport::SaveChart(const QString& path) {
  if (!Told(QStringLiteral("Das Diagramm konnte nicht gespeichert werden."), path,
            WritePictureFile(path, chart_.Picture())))
    return false;
  Saved(path);
  emit ChartSaved();
  return true;
}

bool ChartExport::SaveChartWithAxes(const QString& path) {
  const WorksheetChartWords words{QStringLiteral("Radialgeschwindigkeit des Pulsars PSR 1913+16"),
                                  QDate::currentDate(), decimalSeparator_()};
  const auto& rows = chart_.Measurements().Rows();
  const QString suffix = QFileInfo(path).suffix().toLower();
  QString reason;
  if (suffix == u"png") {
    reason = WritePictureFile(path, WorksheetChartPicture(state_, rows, words));
  } else if (suffix == u"pdf") {
    const QByteArray pdf = WorksheetChartPdf(state_, rows, words);
    reason = pdf.isEmpty() ? QStringLiteral("Die Seite konnte nicht gezeichnet werden.")
                           : WriteWholeFile(path, pdf);
  } else {
    reason = QStringLiteral(
        "Das Diagramm mit Achsen wird als PNG (.png) oder PDF (.pdf) gespeichert; der Dateiname muss auf "
        "eine dieser Endungen enden.");
  }
  if (!Told(QStringLiteral("Das Diagramm mit Achsen konnte nicht gespeichert werden."), path, reason))
    return false;
  Saved(path);
  emit ChartWithAxesSaved();
  return true;
}

bool ChartExport::SaveMeasurements(const QString& path) {
  if (!Told(QStringLiteral("Die Messwerte konnten nicht gespeichert werden."), path,
            WriteCsvFile(path, MeasurementsCsv(chart_.Measurements().Rows(), decimalSeparator_()))))
    return false;
  Saved(path);
  emit MeasurementsSaved();
  return true;
}

bool ChartExport::Told(const QString& failure, const QString& path, const QString& reason) const {
  return ToldWriteFailure(dialogParent_, QStringLiteral("Speichern fehlgeschlagen"), failure, path, reason);
}

void ChartExport::Saved(const QString& path) {
  folder_ = QFileInfo(path).absolutePath();
  if (remembered_) remembered_->KeepText(FolderKey, FolderText(folder_));
}
