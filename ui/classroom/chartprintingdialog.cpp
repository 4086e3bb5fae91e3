// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on a desktop: Qt's print dialog asks for the printer or the PDF file.
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/classroom/chartprinting.h"

void ChartPrinting::Print(PrintedPage kind) {
  QPrinter printer(QPrinter::HighResolution);
  const bool worksheet = kind == PrintedPage::Worksheet;
  printer.setDocName(worksheet ? QStringLiteral("Arbeitsblatt PSR 1913+16")
                               : QStringLiteral("Radialgeschwindigkeit"));
  // The worksheet is laid out for A4.
  if (worksheet) printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintDialog dialog(&printer, &dialogParent_);
  dialog.setWindowTitle(worksheet ? QStringLiteral("Arbeitsblatt drucken")
                                  : QStringLiteral("Diagramm drucken"));
  if (dialog.exec() == QDialog::Accepted) PrintTo(printer, kind);
}
