// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/worksheetchart.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "sim/orbit.h"
#include "sim/readouts.h"
#include "sim/realunits.h"
#include "view/chart.h"

namespace {

// The printed width of both outputs. The picture turns it into pixels, the PDF into a page width.
constexpr double WidthMillimetres = 170;
constexpr int PictureDotsPerInch = 300;
constexpr int PdfDotsPerInch = 1200;
// Counts all lines of the legend, including the note about runs left out, and so also bounds the
// height that LayOut reserves.
constexpr int MostLegendRows = 8;

// Lengths in thousandths of the area's width.
constexpr double TitleSize = 30, TextSize = 21, SmallSize = 17;
constexpr double LineFactor = 1.45;  // line height per font size
constexpr double Gap = 15;
// The margins leave 1000 - 100 - 20 = 880 thousandths for the plot's width, and PlotAspect makes
// its height 528.
constexpr double PlotLeft = 100, PlotRight = 20;
constexpr double PlotAspect = 0.6;  // the plot's height per width
constexpr double CurveWidth = 2.2, FrameWidth = 1.6, AxisWidth = 2.2, MajorWidth = 1.1, MinorWidth = 0.7;
constexpr double TickLength = 8;

// Grid steps: every half hour and every 25 km/s, numbered every 2 h and every 100 km/s.
constexpr double HourStep = 0.5, SpeedStep = 25;
// One constant serves both axes, and the products with HourStep and SpeedStep must stay whole
// because the numbers are rounded to integers before they are written.
constexpr int NumberedEvery = 4;

const QColor MajorGrid(0xB0, 0xB0, 0xB0);
const QColor MinorGrid(0xE2, 0xE2, 0xE2);
const QColor Annotation(0x50, 0x50, 0x50);

// The span of the screen's picture right of the velocity axis, in chart pixels to their outer edges.
constexpr double FirstColumn = ChartOriginColumn, LastColumn = ChartWidth - 0.5;
// Pixel centres lie at whole numbers, so half a pixel is added on the outside to take in the first
// and last rows completely.
constexpr double TopRow = -0.5, BottomRow = ChartHeight - 0.5;

// Red is in the lowest byte and blue in the third: 0xFF0000 becomes QColor(0, 0, 255).
QColor Colour24(Colour colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// "−300" with a text minus sign, as the readouts write it.
QString WholeNumber(long long value) {
  // The value is negated before formatting so that the number brings no hyphen of its own behind
  // the text minus.
  return value < 0 ? QStringLiteral("\u2212%1").arg(-value) : QString::number(value);
}

// The values of one setting in the order a run drew them, each once in a row: "179° → 20°".
template <typename Value>
QString InTurn(const std::deque<Measurement>& rows, std::size_t first, std::size_t end, Value value) {
  QStringList values;
  for (std::size_t i = first; i < end; ++i) {
    const QString text = value(rows[i]);
    // Neighbours are compared as text, so values that print alike count as one. A setting that
    // returns is listed again: 179, 179, 20, 179 becomes "179° → 20° → 179°".
    if (values.isEmpty() || values.back() != text) values.append(text);
  }
  // Three values are still written out; from four on only the first and last remain, which keeps a
  // legend line short however often the setting was moved.
  if (values.size() > 3) values = {values.front(), QStringLiteral("…"), values.back()};
  return values.join(QStringLiteral(" → "));
}

// The rows of each run, as the runs follow each other: [first, end).
struct RunRows {
  std::size_t first, end;
};
std::vector<RunRows> Runs(const std::deque<Measurement>& rows) {
  std::vector<RunRows> runs;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A new entry starts wherever the run number changes, so the rows of a run must lie together.
    // The entry is pushed empty and extended at once below, so each one holds at least one row and
    // callers may read rows[first] unchecked.
    if (runs.empty() || rows[runs.back().first].run != rows[i].run) runs.push_back({i, i});
    runs.back().end = i + 1;
  }
  return runs;
}

// Where the parts go, for an area `width` wide with its top left at the origin.
struct Layout {
  double unit;  // a thousandth of the width
  double titleHeight, plotTop;
  // Relative to an area whose top left is the origin, like the tops below. Drawing code adds the
  // area's position, or takes the moved rectangle from WorksheetChartPlot.
  QRectF plot;
  double legendTop, legendLine, footerTop, height;
  int legendRows;
};

// Everything is proportional to the width, so the same number of runs gives the same shape in
// millimetres, pixels or PDF dots. In thousandths, with one run, the plot spans 58.5 to 586.5, the
// legend starts at 670.4, the footer at 708.35, and the height is 733.
Layout LayOut(double width, std::size_t runs) {
  Layout layout{};
  const double u = width / 1000;
  layout.unit = u;
  layout.titleHeight = TitleSize * LineFactor * u;
  layout.plotTop = layout.titleHeight + Gap * u;
  const double plotWidth = (1000 - PlotLeft - PlotRight) * u;
  layout.plot = QRectF(PlotLeft * u, layout.plotTop, plotWidth, plotWidth * PlotAspect);
  // Below the plot: its numbers, then the time axis's name.
  layout.legendTop = layout.plot.bottom() + (TickLength + 2 * TextSize * LineFactor + Gap) * u;
  layout.legendLine = TextSize * LineFactor * u;
  // At least one row, because DrawLegend writes a line even when there is no curve. Eight or more
  // runs all give the same height.
  layout.legendRows = static_cast<int>(std::clamp<std::size_t>(runs, 1, MostLegendRows));
  layout.footerTop = layout.legendTop + layout.legendRows * layout.legendLine + Gap * u / 2;
  layout.height = layout.footerTop + SmallSize * LineFactor * u;
  return layout;
}

// From chart pixels to the plot, and the real units of the chart's axes.
class PlotScale {
 public:
  // The scale is the reading one pixel away from the origin on each axis. This relies on the
  // readings being 0 at the origin and growing evenly from there.
  PlotScale(const QRectF& plot, const SimulationState& state)
      : plot_(plot),
        hoursPerColumn_(ChartReadingAt(state, ChartOriginColumn + 1, ChartOriginRow).hours),
        speedPerRow_(ChartReadingAt(state, ChartOriginColumn, ChartOriginRow + 1).kilometresPerSecond) {}

  // Linear in both directions: FirstColumn falls on the plot's left edge, LastColumn on its right,
  // TopRow on its top and BottomRow on its bottom. Positions outside that span are not clamped.
  QPointF At(double column, double row) const {
    return {plot_.left() + (column - FirstColumn) / (LastColumn - FirstColumn) * plot_.width(),
            plot_.top() + (row - TopRow) / (BottomRow - TopRow) * plot_.height()};
  }
  // Only x is used, so the row passed to At does not matter; YOfSpeed does the same with the
  // column.
  double XOfHours(double hours) const { return At(ChartOriginColumn + hours / hoursPerColumn_, 0).x(); }
  double YOfSpeed(double speed) const { return At(0, ChartOriginRow + speed / speedPerRow_).y(); }
  double LastHours() const { return (LastColumn - ChartOriginColumn) * hoursPerColumn_; }
  // Towards the observer is upward: the speed per row is negative.
  double TopSpeed() const { return (TopRow - ChartOriginRow) * speedPerRow_; }
  double BottomSpeed() const { return (BottomRow - ChartOriginRow) * speedPerRow_; }

 private:
  QRectF plot_;
  double hoursPerColumn_, speedPerRow_;
};

void DrawGridAndNumbers(QPainter& painter, const PlotScale& scale, const QRectF& plot, double u) {
  const QFont numbers = PaperFont(TextSize * u);
  const QFontMetricsF metrics(numbers);
  painter.setFont(numbers);
  // Whole steps are counted and then multiplied, so no rounding error builds up along the axis and
  // the remainder test for numbered lines is exact.
  for (int step = 0; step * HourStep <= scale.LastHours(); ++step) {
    const double x = scale.XOfHours(step * HourStep);
    const bool numbered = step % NumberedEvery == 0;
    painter.setPen(QPen(numbered ? MajorGrid : MinorGrid, (numbered ? MajorWidth : MinorWidth) * u));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    if (!numbered) continue;
    painter.setPen(QPen(Qt::black, FrameWidth * u));
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + TickLength * u));
    const QString text = WholeNumber(std::lround(step * HourStep));
    // drawText takes the left end of the baseline: half the text's width is subtracted to centre
    // it under the tick, and the ascent is added so that the digits hang below it.
    painter.drawText(
        QPointF(x - metrics.horizontalAdvance(text) / 2, plot.bottom() + TickLength * u + metrics.ascent()),
        text);
  }
  // Rounding inwards at both ends keeps the grid lines inside the plot: a bottom speed of -310
  // km/s gives step -12, the line at -300.
  const int lowest = static_cast<int>(std::ceil(scale.BottomSpeed() / SpeedStep));
  const int highest = static_cast<int>(std::floor(scale.TopSpeed() / SpeedStep));
  for (int step = lowest; step <= highest; ++step) {
    const double y = scale.YOfSpeed(step * SpeedStep);
    // Also right below zero, since the remainder of a negative multiple of four is 0.
    const bool numbered = step % NumberedEvery == 0;
    painter.setPen(QPen(numbered ? MajorGrid : MinorGrid, (numbered ? MajorWidth : MinorWidth) * u));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    if (!numbered) continue;
    painter.setPen(QPen(Qt::black, FrameWidth * u));
    painter.drawLine(QPointF(plot.left() - TickLength * u, y), QPointF(plot.left(), y));
    const QString text = WholeNumber(std::lround(step * SpeedStep));
    // Right-aligned against the tick by subtracting the text's width. Half of ascent minus descent
    // puts the middle of the text level with the grid line.
    painter.drawText(QPointF(plot.left() - (TickLength + 4) * u - metrics.horizontalAdvance(text),
                             y + (metrics.ascent() - metrics.descent()) / 2),
                     text);
  }
}

void DrawAxisNames(QPainter& painter, const QRectF& area, const QRectF& plot, double u) {
  const QFont names = PaperFont(TextSize * u);
  const QFontMetricsF metrics(names);
  painter.setFont(names);
  painter.setPen(Qt::black);
  const QString time = QStringLiteral("Zeit seit dem Start des Laufs in Stunden (h)");
  painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(time) / 2,
                           plot.bottom() + TickLength * u + TextSize * LineFactor * u + metrics.ascent()),
                   time);
  const QString speed = QStringLiteral("Geschwindigkeit zum Beobachter in km/s");
  painter.save();
  // The origin moves to the middle of the plot's height before the turn, so that afterwards the
  // text runs upwards and can be centred around 0. The ascent keeps the letters' tops from
  // crossing the area's left edge.
  painter.translate(area.left() + metrics.ascent(), plot.center().y());
  painter.rotate(-90);
  painter.drawText(QPointF(-metrics.horizontalAdvance(speed) / 2, 0), speed);
  painter.restore();

  // Which way is which, inside the plot at its left.
  painter.setFont(PaperFont(SmallSize * u));
  painter.setPen(Annotation);
  const QFontMetricsF small(painter.font());
  painter.drawText(QPointF(plot.left() + 6 * u, plot.top() + 4 * u + small.ascent()),
                   QStringLiteral("\u2191 zum Beobachter hin"));
  painter.drawText(QPointF(plot.left() + 6 * u, plot.bottom() - 4 * u - small.descent()),
                   QStringLiteral("\u2193 vom Beobachter weg"));
}

void DrawCurves(QPainter& painter, const PlotScale& scale, const QRectF& plot,
                const std::deque<Measurement>& rows, double u) {
  painter.save();
  // Values may lie beyond the span of the plot; the clip cuts the curve at the frame, and the
  // restore at the end lifts it again for the legend.
  painter.setClipRect(plot);
  // One polyline for each run, so that no line joins the end of one run to the start of the next.
  // The run's first row decides the colour for all of it.
  for (const RunRows& run : Runs(rows)) {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(run.end - run.first) + 1);
    // The values themselves, not their pixels, so that the line is smooth at any size. Only the
    // first segment's start is a pixel: the chart keeps no value for it.
    line << scale.At(rows[run.first].from.column, rows[run.first].from.row);
    for (std::size_t i = run.first; i < run.end; ++i)
      line << QPointF(scale.XOfHours(static_cast<double>(HoursSinceStart(rows[i].chartTime))),
                      scale.YOfSpeed(KilometresPerSecondTowardsObserver(rows[i].velocity)));
    painter.setPen(
        QPen(Colour24(rows[run.first].colour), CurveWidth * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
  }
  painter.restore();
}

void DrawLegend(QPainter& painter, const Layout& layout, const QRectF& area,
                const std::deque<Measurement>& rows, const WorksheetChartWords& words) {
  const double u = layout.unit;
  QStringList legend = RunLegend(rows, words.decimalSeparator);
  // RunLegend groups with Runs too, so entry i of the legend and entry i of the colours belong to
  // the same run. Every change to one list below has to be made to the other.
  std::vector<RunRows> runs = Runs(rows);
  std::vector<QColor> colours;
  for (const RunRows& run : runs) colours.push_back(Colour24(rows[run.first].colour));
  if (legend.isEmpty()) {
    legend = {QStringLiteral("Noch keine Kurve gezeichnet.")};
    // An invalid colour marks a line of plain text, for which no sample stroke is drawn.
    colours = {QColor()};
  }
  if (legend.size() > MostLegendRows) {
    // One row is set aside for the note: with 10 runs, 10 - 7 = 3 of the oldest go, and the note
    // plus the 7 latest fill the 8 rows. The number in the note is never below 2, so its plural
    // fits.
    const qsizetype left = legend.size() - (MostLegendRows - 1);
    legend = legend.mid(left);
    colours.erase(colours.begin(), colours.begin() + left);
    legend.prepend(QStringLiteral("Die %1 früheren Läufe sind hier nicht aufgeführt.").arg(left));
    colours.insert(colours.begin(), QColor());
  }
  const QFont text = PaperFont(TextSize * u);
  const QFontMetricsF metrics(text);
  painter.setFont(text);
  const double sample = 50 * u;
  for (qsizetype i = 0; i < legend.size(); ++i) {
    const double top = area.top() + layout.legendTop + static_cast<double>(i) * layout.legendLine;
    const double middle = top + layout.legendLine / 2;
    const double x = area.left() + layout.plot.left();
    // Lines without a sample keep the same indent, so all texts start at one column.
    if (colours[static_cast<std::size_t>(i)].isValid()) {
      painter.setPen(
          QPen(colours[static_cast<std::size_t>(i)], 2 * CurveWidth * u, Qt::SolidLine, Qt::FlatCap));
      painter.drawLine(QPointF(x, middle), QPointF(x + sample, middle));
    }
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + sample + 12 * u, middle + (metrics.ascent() - metrics.descent()) / 2),
                     legend[i]);
  }
  painter.setFont(PaperFont(SmallSize * u));
  painter.setPen(Annotation);
  painter.drawText(
      QPointF(area.left() + layout.plot.left(),
              area.top() + layout.footerTop + QFontMetricsF(painter.font()).ascent()),
      QStringLiteral("Binär-Pulsar PSR 1913+16 · %1").arg(words.date.toString(QStringLiteral("dd.MM.yyyy"))));
}

}  // namespace

QFont PaperFont(double pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  // Sized in pixels of the paint device, not in points, so that the device's resolution does not
  // scale the text a second time. Qt wants a whole size above 0: 21 thousandths of 2008 pixels are
  // 42.2 and become 42, while a tiny area still gets 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setBold(bold);
  return font;
}

QStringList RunLegend(const std::deque<Measurement>& rows, std::string_view decimalSeparator) {
  QStringList legend;
  for (const RunRows& run : Runs(rows)) {
    const Measurement& first = rows[run.first];
    // Each arg call fills the lowest numbered place still open, so the order of the calls must
    // follow the numbers in the text. InTurn shows settings that were changed during the run.
    legend.append(
        QStringLiteral("Lauf %1 (%2): Inklinationswinkel %3 · Exzentrizität %4 · Periastronwinkel %5")
            .arg(first.run)
            .arg(first.colour == TraceBlue ? QStringLiteral("blau") : QStringLiteral("schwarz"))
            .arg(InTurn(rows, run.first, run.end,
                        [](const Measurement& row) { return QStringLiteral("%1°").arg(row.inclination); }))
            .arg(InTurn(rows, run.first, run.end,
                        [decimalSeparator](const Measurement& row) {
                          return QString::fromStdString(EccentricityText(row.eccentricity, decimalSeparator));
                        }))
            .arg(InTurn(rows, run.first, run.end,
                        [](const Measurement& row) { return QStringLiteral("%1°").arg(row.periastron); })));
  }
  return legend;
}

double WorksheetChartHeight(double width, const std::deque<Measurement>& rows) {
  // The result is in the unit of `width`. Only the number of runs in `rows` counts, so the height
  // has to be asked for again once a run is added.
  return LayOut(width, Runs(rows).size()).height;
}

QRectF WorksheetChartPlot(const QRectF& area, const std::deque<Measurement>& rows) {
  // Uses the same LayOut as the drawing, so positions worked out from this rectangle match the
  // plot as drawn for the same area and rows.
  return LayOut(area.width(), Runs(rows).size()).plot.translated(area.topLeft());
}

void DrawWorksheetChart(QPainter& painter, const QRectF& area, const SimulationState& state,
                        const std::deque<Measurement>& rows, const WorksheetChartWords& words) {
  // Only the area's width and top left are used. Its height is not checked, so callers get it from
  // WorksheetChartHeight or the footer may fall outside.
  const Layout layout = LayOut(area.width(), Runs(rows).size());
  const double u = layout.unit;
  const QRectF plot = WorksheetChartPlot(area, rows);
  const PlotScale scale(plot, state);

  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const QFont title = PaperFont(TitleSize * u, true);
  painter.setFont(title);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(area.left() + layout.plot.left(), area.top() + QFontMetricsF(title).ascent()),
                   words.title);

  // Painted from back to front: the fill would hide anything drawn earlier, the zero line and
  // frame cover the grid, and the curves come after both.
  painter.fillRect(plot, Qt::white);
  DrawGridAndNumbers(painter, scale, plot, u);
  // The time axis where the velocity is 0, as on the screen, and the frame.
  painter.setPen(QPen(Qt::black, AxisWidth * u));
  const double zero = scale.YOfSpeed(0);
  painter.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));
  painter.setPen(QPen(Qt::black, FrameWidth * u));
  // drawRect also fills with the current brush; one set by the caller would paint over the grid.
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
  DrawAxisNames(painter, area, plot, u);
  DrawCurves(painter, scale, plot, rows, u);
  DrawLegend(painter, layout, area, rows, words);
  painter.restore();
}

QImage WorksheetChartPicture(const SimulationState& state, const std::deque<Measurement>& rows,
                             const WorksheetChartWords& words) {
  // 170 / 25.4 * 300 = 2007.9, so 2008 pixels. The height is rounded up instead, so that no
  // fraction of the footer's line is lost: one run needs 1471.9 and gets 1472.
  const double width = std::round(WidthMillimetres / 25.4 * PictureDotsPerInch);
  QImage picture(static_cast<int>(width), static_cast<int>(std::ceil(WorksheetChartHeight(width, rows))),
                 QImage::Format_RGB32);
  // 300 / 0.0254 gives 11811 dots per metre. This sets the physical size stored with the image, so
  // that it can be placed at about 170 mm wide; the pixels are not affected.
  const int dotsPerMetre = static_cast<int>(std::lround(PictureDotsPerInch / 0.0254));
  picture.setDotsPerMeterX(dotsPerMetre);
  picture.setDotsPerMeterY(dotsPerMetre);
  // A new QImage has undefined pixels, and the drawing fills only the plot, so the margins need
  // this.
  picture.fill(Qt::white);
  QPainter painter(&picture);
  DrawWorksheetChart(painter, QRectF(0, 0, width, picture.height()), state, rows, words);
  return picture;
}

QByteArray WorksheetChartPdf(const SimulationState& state, const std::deque<Measurement>& rows,
                             const WorksheetChartWords& words) {
  // The same layout measured in millimetres: a width of 170 with one run gives a page 124.6 high.
  const double height = WorksheetChartHeight(WidthMillimetres, rows);
  QByteArray pdf;
  QBuffer buffer(&pdf);
  // The writer sends its output to this device, which must be open before painting begins. The
  // array, buffer and writer are declared in this order so that each outlives the one using it.
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(PdfDotsPerInch);
  writer.setTitle(words.title);
  writer.setCreator(QStringLiteral("Binär-Pulsar PSR 1913+16"));
  // The page is exactly the chart: ExactMatch keeps Qt from choosing a standard paper of similar
  // size, and without margins the writer's width and height cover the full page. It is set before
  // begin so that the first page has this size.
  writer.setPageLayout(QPageLayout(
      QPageSize(QSizeF(WidthMillimetres, height), QPageSize::Millimeter, {}, QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) return {};
  // In the writer's own dots, about 8031 across at 1200 per inch, so rounding font sizes to whole
  // dots hardly shows.
  DrawWorksheetChart(painter, QRectF(0, 0, writer.width(), writer.height()), state, rows, words);
  // Ending the painter writes the rest of the document, so the bytes are complete only after it. A
  // failure here or at begin gives an empty array, never a partial file.
  if (!painter.end()) return {};
  return pdf;
}
