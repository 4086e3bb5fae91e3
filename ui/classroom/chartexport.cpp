// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/chartexport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <utility>

#include "ui/classroom/filesaving.h"
#include "ui/classroom/rememberedchoices.h"
#include "view/worksheetchart.h"

namespace {

// Writes the chart picture, the chart with axes or the measurements to a given path and keeps the
// folder for the next save. Each save method builds its content, gets a reason text back and hands
// it to Told, where an empty reason means success. Only then do Saved and the signal follow, so a
// failed save changes no folder and notifies nobody. The remembered folder is read once, in the
// constructor.
const QString FolderKey = QStringLiteral("Dateien/Ordner");

// The folder as a URL, in ASCII whatever its name, and back; empty where it is no folder now.
QString FolderText(const QString& folder) { return QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded); }
QString FolderOf(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  const QString folder = url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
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
  // Only the part after the last dot counts, in lower case: "Kurve.v2.PDF" gives "pdf".
  const QString suffix = QFileInfo(path).suffix().toLower();
  QString reason;
  if (suffix == u"png") {
    reason = WritePictureFile(path, WorksheetChartPicture(state_, rows, words));
  } else if (suffix == u"pdf") {
    const QByteArray pdf = WorksheetChartPdf(state_, rows, words);
    // Tested before writing, so that a page that could not be drawn leaves a file already at the
    // path as it was.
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

// Called only after a successful write. folder_ is set even without remembered choices, so later
// dialogs of this run still open there.
void ChartExport::Saved(const QString& path) {
  folder_ = QFileInfo(path).absolutePath();
  if (remembered_) remembered_->KeepText(FolderKey, FolderText(folder_));
}
