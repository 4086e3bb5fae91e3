// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartexport.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <utility>

namespace {

// Saves the chart as a picture and the measurements as CSV. Both ways ask for a path, build the
// content in memory and pass it to Save, which writes it through WriteWholeFile and shows a
// warning on failure. Errors travel as German text, an empty string meaning success; an empty path
// means the dialog was cancelled. Both dialogs share folder_, so the folder last accepted in one
// is where the other opens.
const QString PngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString BmpFilter = QStringLiteral("BMP-Bild (*.bmp)");

// The standard location may be named without existing, in which case the home folder is used.
QString StartFolder(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// Looks at the target and its folder first, since these give a plainer reason than the error code,
// which decides only when both look right.
QString FailureReason(const QString& path, const QSaveFile& file) {
  const QFileInfo target(path);
  if (target.isDir()) return QStringLiteral("Unter diesem Namen gibt es schon einen Ordner.");
  const QFileInfo folder(target.absolutePath());
  if (!folder.isDir()) return QStringLiteral("Den Ordner gibt es nicht.");
  QString reason;
  switch (file.error()) {
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
      reason =
          QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden; ist der Datenträger voll?");
      break;
    case QFileDevice::RenameError:
      reason = QStringLiteral("Die vorhandene Datei konnte nicht ersetzt werden.");
      break;
    default:
      reason = folder.isWritable() ? QStringLiteral("Die Datei konnte nicht angelegt werden.")
                                   : QStringLiteral("In diesen Ordner darf nicht geschrieben werden.");
  }
  return reason + QStringLiteral(" (Systemmeldung: %1)").arg(file.errorString());
}

}  // namespace

QString WriteWholeFile(const QString& path, const QByteArray& content) {
  if (QFileInfo(path).isDir()) return QStringLiteral("Unter diesem Namen gibt es schon einen Ordner.");
  // QSaveFile writes to a temporary file and replaces the target in commit(), so an existing file
  // keeps its old content when opening or writing fails. A short write counts as failure and
  // commit() is then not reached.
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit()) return {};
  // Must come before cancelWriting(), which on an open file replaces the error with its own.
  const QString reason = FailureReason(path, file);
  file.cancelWriting();
  return reason;
}

ChartExport::ChartExport(const QImage& chart, QWidget& dialogParent,
                         std::function<std::string()> decimalSeparator)
    : chart_(chart), dialogParent_(dialogParent), decimalSeparator_(std::move(decimalSeparator)) {}

QString ChartExport::AskForFile(const QString& title, const QString& name, const QStringList& filters,
                                QString* chosenFilter) {
  QFileDialog dialog(&dialogParent_, title, folder_);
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
    // Cuts the suffix out of the filter, so a name typed without one gets that of the chosen type:
    // "BMP-Bild (*.bmp)" gives "bmp)" after "*.", and without the last character "bmp".
    dialog.setDefaultSuffix(filter.section(QStringLiteral("*."), 1).chopped(1));
  });
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // Reached only after acceptance, so cancelling leaves the remembered folder unchanged.
  folder_ = dialog.directory().absolutePath();
  if (chosenFilter) *chosenFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().constFirst();
}

void ChartExport::SaveChartAs() {
  if (folder_.isEmpty()) folder_ = StartFolder(QStandardPaths::PicturesLocation);
  QString filter;
  const QString path =
      AskForFile(QStringLiteral("Diagramm speichern"), QStringLiteral("Radialgeschwindigkeit.png"),
                 {PngFilter, BmpFilter}, &filter);
  if (path.isEmpty()) return;
  const QString suffix = QFileInfo(path).suffix().toLower();
  // A typed suffix of bmp or png outranks the filter: "a.png" under the BMP filter is saved as
  // PNG. With another suffix the filter decides.
  const bool bmp = suffix == u"bmp" || (suffix != u"png" && filter == BmpFilter);
  SaveChart(path, bmp ? "BMP" : "PNG");
}

void ChartExport::SaveMeasurementsAs() {
  if (folder_.isEmpty()) folder_ = StartFolder(QStandardPaths::DocumentsLocation);
  const QString path =
      AskForFile(QStringLiteral("Messwerte speichern"), QStringLiteral("Radialgeschwindigkeit.csv"),
                 {QStringLiteral("CSV-Datei (*.csv)")}, nullptr);
  if (!path.isEmpty()) SaveMeasurements(path);
}

bool ChartExport::SaveChart(const QString& path, const char* format) {
  QByteArray content;
  QBuffer buffer(&content);
  buffer.open(QIODevice::WriteOnly);
  chart_.save(&buffer, format);
  return Save(QStringLiteral("Das Diagramm konnte nicht gespeichert werden."), path, content);
}

bool ChartExport::SaveMeasurements(const QString& path) {
  // The separator is asked for at each save, so it is the one in force at that moment.
  return Save(QStringLiteral("Die Messwerte konnten nicht gespeichert werden."), path,
              MeasurementsCsv(measurements_.Rows(), decimalSeparator_()));
}

bool ChartExport::Save(const QString& failure, const QString& path, const QByteArray& content) {
  const QString reason = WriteWholeFile(path, content);
  if (reason.isEmpty()) return true;
  // One arg() call with all three texts replaces them in a single pass, so a "%1" within a file
  // name stays as it is.
  QMessageBox::warning(
      &dialogParent_, QStringLiteral("Speichern fehlgeschlagen"),
      QStringLiteral("%1\n\nDatei: %2\n\nGrund: %3").arg(failure, QDir::toNativeSeparators(path), reason));
  return false;
}
