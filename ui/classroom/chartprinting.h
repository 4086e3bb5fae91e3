// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing through Qt's print dialog to a printer or a PDF file: the chart drawn anew with numbered
// axes, a legend of its runs, the date and the program's name on one page, or a worksheet for pupils
// on one A4 page: a short introduction, that chart and four tasks with room for the answers.

#include <QRectF>
#include <QString>
#include <functional>
#include <string>

#include "view/worksheetchart.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;
class VelocityChart;

enum class PrintedPage { Chart, Worksheet };

// Draws the page into `page` (painter coordinates) and returns where the chart went.
QRectF DrawPrintedPage(QPainter& painter, const QRectF& page, PrintedPage kind, const SimulationState& state,
                       const std::deque<Measurement>& rows, const WorksheetChartWords& words);

class ChartPrinting {
 public:
  // `dialogParent` owns the print dialog and the message box; `decimalSeparator` is the user's;
  // `state` gives the chart's scale.
  ChartPrinting(const VelocityChart& chart, const SimulationState& state, QWidget& dialogParent,
                std::function<std::string()> decimalSeparator);

  // Asks where and how in Qt's print dialog, then prints; a failure is told in a message box. In the
  // browser the page goes to the browser as a PDF file, which its viewer prints.
  void Print(PrintedPage kind = PrintedPage::Chart);
  // Prints without asking: into the printer's PDF file whole or not at all, so that a full disk or a
  // folder without write permission leaves an old file as it was; else on the printer. A failure is
  // told in a message box.
  bool PrintTo(QPrinter& printer, PrintedPage kind = PrintedPage::Chart) const;
  // Draws the page on `device` and nothing else.
  bool PrintTo(QPagedPaintDevice& device, PrintedPage kind = PrintedPage::Chart) const;

 private:
  const VelocityChart& chart_;
  const SimulationState& state_;
  QWidget& dialogParent_;
  std::function<std::string()> decimalSeparator_;
};
