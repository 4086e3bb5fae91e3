// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/chartprinting.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <utility>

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

bool ChartPrinting::PrintTo(QPagedPaintDevice& device) const {
  return PrintChart(device, chart_.Picture(), caption_());
}
