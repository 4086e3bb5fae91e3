// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The velocity chart drawn anew for paper and documents, at any resolution: the curves through the
// same points as on the screen, at their values before they were rounded to pixels, in the same
// colours, as lines, cut off where the screen's picture ends; a time axis in hours and a velocity axis in
// km/s towards the observer, both numbered and with a grid to read from; a title, a legend with one row per
// run and its orbit, and a line with the date and the program's name. The chart picture on the screen is not
// touched.

#include <QByteArray>
#include <QDate>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <deque>
#include <string>
#include <string_view>

#include "sim/simulationstate.h"
#include "view/measurements.h"

class QPainter;

// The sans-serif face of everything printed, `pixelSize` in the painter's units.
QFont PaperFont(double pixelSize, bool bold = false);

// What the chart says besides its curves.
struct WorksheetChartWords {
  QString title;
  QDate date;
  std::string decimalSeparator;  // the user's, for the eccentricity
};

// One row per run, in the order drawn: "Lauf 2 (blau): Inklinationswinkel 45° · Exzentrizität 0,62
// · Periastronwinkel 179° → 20°". A setting that changed while the run drew gives its values in turn.
QStringList RunLegend(const std::deque<Measurement>& rows, std::string_view decimalSeparator);

// The height that DrawWorksheetChart needs at `width`, in the same units.
double WorksheetChartHeight(double width, const std::deque<Measurement>& rows);

// Where the curves go in `area`: the screen picture's span from time 0 (column 27) to its right edge
// and from its top edge to its bottom edge, each chart pixel a rectangle of equal size.
QRectF WorksheetChartPlot(const QRectF& area, const std::deque<Measurement>& rows);

// Draws the chart into `area` of `painter`, whose units may be anything: every length follows the
// area's width. `state` gives the chart's scale.
void DrawWorksheetChart(QPainter& painter, const QRectF& area, const SimulationState& state,
                        const std::deque<Measurement>& rows, const WorksheetChartWords& words);

// The chart as a picture 17 cm wide at 300 dots per inch, which it records.
QImage WorksheetChartPicture(const SimulationState& state, const std::deque<Measurement>& rows,
                             const WorksheetChartWords& words);
// The chart as a PDF page of its own size, 17 cm wide, with lines and text as such; empty when the
// page could not be drawn.
QByteArray WorksheetChartPdf(const SimulationState& state, const std::deque<Measurement>& rows,
                             const WorksheetChartWords& words);
