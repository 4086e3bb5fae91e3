// SPDX-License-Identifier: GPL-3.0-or-later
// Printing in the browser: a page's program reaches no printer and cannot wait in a dialog. The
// page that a desktop prints is written as a PDF file and handed to the browser, as a download or
// through its file picker, from where the browser's own viewer prints it.
#include <QBuffer>
#include <QFileDialog>
#include <QPageSize>
#include <QPdfWriter>

#include "ui/classroom/chartprinting.h"
#include "ui/platform/message.h"

namespace {

// As a desktop's printer prints to a PDF file in high resolution.
constexpr int PdfResolution = 1200;

}  // namespace

void ChartPrinting::Print(PrintedPage kind) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  bool printed = false;
  {
    QPdfWriter writer(&buffer);
    const bool worksheet = kind == PrintedPage::Worksheet;
    writer.setTitle(worksheet ? QStringLiteral("Arbeitsblatt PSR 1913+16")
                              : QStringLiteral("Radialgeschwindigkeit"));
    writer.setCreator(QStringLiteral("Binär-Pulsar PSR 1913+16"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(PdfResolution);
    printed = PrintTo(writer, kind);
  }  // the writer finishes the file as it goes
  const bool worksheet = kind == PrintedPage::Worksheet;
  if (!printed) {
    ShowMessage(dialogParent_, QMessageBox::Warning, QStringLiteral("Drucken fehlgeschlagen"),
                worksheet ? QStringLiteral("Das Arbeitsblatt konnte nicht gedruckt werden.")
                          : QStringLiteral("Das Diagramm konnte nicht gedruckt werden."));
    return;
  }
  QFileDialog::saveFileContent(pdf,
                               worksheet ? QStringLiteral("Arbeitsblatt PSR 1913+16.pdf")
                                         : QStringLiteral("Radialgeschwindigkeit.pdf"),
                               &dialogParent_);
}
