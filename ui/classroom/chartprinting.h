// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing the chart: one page with a title, the chart picture across the page's width and a
// caption line with the orbit it shows, through Qt's print dialog to a printer or a PDF file.

#include <QDate>
#include <QRect>
#include <QString>
#include <functional>

class QImage;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;
class VelocityChart;

// The orbit as the readouts show it, the number of runs started and the day of printing.
struct PrintedOrbit {
  QString inclination;   // "45"
  QString eccentricity;  // "0,62"
  QString periastron;    // "179°"
  int runs = 0;
  QDate date;
};

// "Inklinationswinkel 45° · Exzentrizität 0,62 · Periastronwinkel 179° · Läufe: 2 · 16.12.2026"
QString PrintCaption(const PrintedOrbit& orbit);

// Draws the page into `page` (painter coordinates) and returns where the chart went.
QRect DrawChartPage(QPainter& painter, const QRect& page, const QImage& chart, const QString& caption);

// Prints the page on `device`, a printer or a PDF writer; false when it could not be started.
bool PrintChart(QPagedPaintDevice& device, const QImage& chart, const QString& caption);

class ChartPrinting {
 public:
  // `dialogParent` owns the print dialog and the message box; `caption` is asked at printing.
  ChartPrinting(const VelocityChart& chart, QWidget& dialogParent, std::function<QString()> caption);

  // Asks where and how in Qt's print dialog, then prints; a failure is told in a message box. In the
  // browser the page goes to the browser as a PDF file, which its viewer prints.
  void Print();
  // Prints without asking: into the printer's PDF file whole or not at all, so that a full disk or a
  // folder without write permission leaves an old file as it was; else on the printer. A failure is
  // told in a message box.
  bool PrintTo(QPrinter& printer) const;
  // Draws the page on `device` and nothing else.
  bool PrintTo(QPagedPaintDevice& device) const;

 private:
  const VelocityChart& chart_;
  QWidget& dialogParent_;
  std::function<QString()> caption_;
};
