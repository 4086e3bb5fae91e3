// SPDX-License-Identifier: GPL-3.0-or-later
// Saving in the browser: a page's program has no folders of the user's to write into and cannot
// wait in a dialog. The file is handed to the browser under its German name, as a download or
// through the browser's own file picker; the chart goes as PNG, the chart with axes as PDF.
#include <QDate>
#include <QFileDialog>

#include "ui/classroom/chartexport.h"
#include "ui/classroom/filesaving.h"
#include "view/worksheetchart.h"

void ChartExport::SaveChartAs() {
  const QString name = QStringLiteral("Radialgeschwindigkeit.png");
  QByteArray png;
  if (!Told(QStringLiteral("Das Diagramm konnte nicht gespeichert werden."), name,
            EncodePicture(QStringLiteral("png"), chart_.Picture(), png)))
    return;
  QFileDialog::saveFileContent(png, name, &dialogParent_);
  emit ChartSaved();
}

// As a PDF, which the browser's viewer shows and prints at any size.
void ChartExport::SaveChartWithAxesAs() {
  const QByteArray pdf = WorksheetChartPdf(state_, chart_.Measurements().Rows(),
                                           {QStringLiteral("Radialgeschwindigkeit des Pulsars PSR 1913+16"),
                                            QDate::currentDate(), decimalSeparator_()});
  if (!Told(QStringLiteral("Das Diagramm mit Achsen konnte nicht gespeichert werden."),
            QStringLiteral("Radialgeschwindigkeit mit Achsen.pdf"),
            pdf.isEmpty() ? QStringLiteral("Die Seite konnte nicht gezeichnet werden.") : QString()))
    return;
  QFileDialog::saveFileContent(pdf, QStringLiteral("Radialgeschwindigkeit mit Achsen.pdf"), &dialogParent_);
  emit ChartWithAxesSaved();
}

void ChartExport::SaveMeasurementsAs() {
  QFileDialog::saveFileContent(MeasurementsCsv(chart_.Measurements().Rows(), decimalSeparator_()),
                               QStringLiteral("Radialgeschwindigkeit.csv"), &dialogParent_);
  emit MeasurementsSaved();
}
