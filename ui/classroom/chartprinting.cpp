// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/chartprinting.h"

#include <QBuffer>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <utility>

#include "ui/classroom/filesaving.h"
#include "ui/platform/message.h"
#include "view/velocitychart.h"

namespace {

QFont PageFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, pixelSize));
  font.setBold(bold);
  return font;
}

}  // namespace

QString PrintCaption(const PrintedOrbit& orbit) {
  return QStringLiteral("Inklinationswinkel %1° · Exzentrizität %2 · Periastronwinkel %3 · Läufe: %4 · %5")
      .arg(orbit.inclination, orbit.eccentricity, orbit.periastron, QString::number(orbit.runs),
           orbit.date.toString(QStringLiteral("dd.MM.yyyy")));
}

QRect DrawChartPage(QPainter& painter, const QRect& page, const QImage& chart, const QString& caption) {
  const int width = page.width();
  const QFont title = PageFont(width / 36, true);
  const QFont text = PageFont(width / 52, false);
  const int gap = width / 60;

  painter.save();
  painter.setPen(Qt::black);
  painter.setFont(title);
  const QRect titleBox(page.left(), page.top(), width, QFontMetrics(title).height());
  painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Binär-Pulsar PSR 1913+16: Radialgeschwindigkeit des Pulsars"));

  // Every picture pixel a sharp block, as on the screen.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect place(page.left(), titleBox.bottom() + 1 + gap, width, width * chart.height() / chart.width());
  painter.drawImage(place, chart);

  painter.setFont(text);
  const QRect captionBox(page.left(), place.bottom() + 1 + gap, width, page.bottom() - place.bottom() - gap);
  painter.drawText(captionBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
  painter.restore();
  return place;
}

bool PrintChart(QPagedPaintDevice& device, const QImage& chart, const QString& caption) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  DrawChartPage(painter, QRect(0, 0, device.width(), device.height()), chart, caption);
  return painter.end();
}

ChartPrinting::ChartPrinting(const VelocityChart& chart, QWidget& dialogParent,
                             std::function<QString()> caption)
    : chart_(chart), dialogParent_(dialogParent), caption_(std::move(caption)) {}

bool ChartPrinting::PrintTo(QPrinter& printer) const {
  const QString title = QStringLiteral("Drucken fehlgeschlagen");
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
    if (PrintTo(static_cast<QPagedPaintDevice&>(printer))) return true;
    ShowMessage(dialogParent_, QMessageBox::Warning, title,
                QStringLiteral("Das Diagramm konnte nicht gedruckt werden."));
    return false;
  }
  // The page goes into memory first: the PDF writer does not check that its writes arrive.
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageLayout(printer.pageLayout());
  writer.setResolution(printer.resolution());
  writer.setTitle(printer.docName());
  writer.setCreator(printer.creator());
  const QString failure = QStringLiteral("Das Diagramm konnte nicht in die Datei gedruckt werden.");
  const QString path = printer.outputFileName();
  const QString reason = PrintTo(writer) ? WriteWholeFile(path, pdf)
                                         : QStringLiteral("Die Seite konnte nicht gezeichnet werden.");
  return ToldWriteFailure(dialogParent_, title, failure, path, reason);
}

bool ChartPrinting::PrintTo(QPagedPaintDevice& device) const {
  return PrintChart(device, chart_.Picture(), caption_());
}
