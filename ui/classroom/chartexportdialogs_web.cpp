// SPDX-License-Identifier: GPL-3.0-or-later
// Saving in the browser: a page's program has no folders of the user's to write into and cannot
// wait in a dialog. The file is handed to the browser under its German name, as a download or
// through the browser's own file picker; the chart goes as PNG.
#include <QFileDialog>

#include "ui/classroom/chartexport.h"
#include "ui/classroom/filesaving.h"

void ChartExport::SaveChartAs() {
  const QString name = QStringLiteral("Radialgeschwindigkeit.png");
  QByteArray png;
  if (!Told(QStringLiteral("Das Diagramm konnte nicht gespeichert werden."), name,
            EncodePicture(QStringLiteral("png"), chart_.Picture(), png)))
    return;
  QFileDialog::saveFileContent(png, name, &dialogParent_);
  emit ChartSaved();
}

void ChartExport::SaveMeasurementsAs() {
  QFileDialog::saveFileContent(MeasurementsCsv(chart_.Measurements().Rows(), decimalSeparator_()),
                               QStringLiteral("Radialgeschwindigkeit.csv"), &dialogParent_);
  emit MeasurementsSaved();
}
