// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on a desktop: Qt's print dialog asks for the printer or the PDF file.
#include <QPrintDialog>
#include <QPrinter>

#include "ui/classroom/chartprinting.h"
#include "ui/platform/message.h"

void ChartPrinting::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Radialgeschwindigkeit"));
  QPrintDialog dialog(&printer, &dialogParent_);
  dialog.setWindowTitle(QStringLiteral("Diagramm drucken"));
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintTo(printer))
    ShowMessage(dialogParent_, QMessageBox::Warning, QStringLiteral("Drucken fehlgeschlagen"),
                QStringLiteral("Das Diagramm konnte nicht gedruckt werden."));
}
