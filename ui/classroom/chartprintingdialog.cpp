// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on a desktop: Qt's print dialog asks for the printer or the PDF file.
#include <QPrintDialog>
#include <QPrinter>

#include "ui/classroom/chartprinting.h"

void ChartPrinting::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Radialgeschwindigkeit"));
  QPrintDialog dialog(&printer, &dialogParent_);
  dialog.setWindowTitle(QStringLiteral("Diagramm drucken"));
  if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
}
