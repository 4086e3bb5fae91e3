// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/chartprinting.h"

#include <QBuffer>
#include <QDate>
#include <QMessageBox>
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

// Lengths in thousandths of the page's width.
constexpr double HeadingSize = 32, TextSize = 19, Gap = 22, AnswerGap = 44;

// The chart as wide as `space` lets it be, at most its width, centred at its top.
QRectF FittedChart(const QRectF& space, const std::deque<Measurement>& rows) {
  // The height for a width of 1000 gives the ratio for these rows. With a ratio of 0.5, a space
  // 1000 wide and 300 high yields a width of min(1000, 600) = 600, a left margin of 200 and a
  // height of 300. If the space has a negative height, because the text around the chart needs
  // more than the page has, the width is held at 0.
  const double heightPerWidth = WorksheetChartHeight(1000, rows) / 1000;
  const double width = std::max(0.0, std::min(space.width(), space.height() / heightPerWidth));
  return {space.left() + (space.width() - width) / 2, space.top(), width, width * heightPerWidth};
}

// Writes text from the top down, wrapped to the page's width.
class PageColumn {
 public:
  PageColumn(QPainter& painter, const QRectF& page) : painter_(painter), page_(page), y_(page.top()) {}

  // Sizes and gaps are multiplied by this, so the layout keeps its proportions at any resolution:
  // on a page 2000 wide the unit is 2, and TextSize 19 becomes 38.
  double Unit() const { return page_.width() / 1000; }
  double Top() const { return y_; }
  void Skip(double length) { y_ += length * Unit(); }

  // Returns the height the text took.
  double Write(const QString& text, double size, bool bold = false) {
    painter_.setFont(PaperFont(size * Unit(), bold));
    // The box reaches from the current position to the page's end. Its width sets the line breaks,
    // and the measured height moves y_ on to where the next text starts.
    const QRectF box(page_.left(), y_, page_.width(), page_.bottom() - y_);
    const QRectF used = painter_.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    y_ += used.height();
    return used.height();
  }

  // A line of blanks to fill in: "P = ______ h".
  void Answer(const QString& text) {
    // The gap comes before the line, which leaves room above the blanks for handwriting.
    y_ += AnswerGap * Unit();
    Write(text, TextSize);
  }

 private:
  QPainter& painter_;
  QRectF page_;
  double y_;
};

// Put in for each %1 of a text, since arg replaces all places with the same number; "%1%1" makes a
// blank of double length.
const QString Blank = QStringLiteral("____________");

struct Task {
  QString text;
  QString answer;
};

// The formulas of task 3 come from adding and subtracting the two velocities: the sum is 2K, the
// difference 2K · e · cos ω. With K = 200, e = 0.6 and cos ω = −0.5, v₁ is 140 and v₂ is 260; then
// (140 + 260) / 2 = 200 and −120 / (400 · −0.5) = 0.6 give K and e back.
QList<Task> Tasks() {
  return {
      {QStringLiteral(
           "1. Umlaufzeit. Lies am Diagramm ab, wie lange ein Umlauf dauert: die Zeit zwischen zwei "
           "gleichen Stellen der Kurve, zum Beispiel zwischen zwei Maxima. Zeigt das Diagramm mehrere "
           "Umläufe, miss über alle und teile."),
       QStringLiteral("P = %1 h").arg(Blank)},
      {QStringLiteral(
           "2. Größte Geschwindigkeiten. Lies die größte Geschwindigkeit zum Beobachter hin ab (v₁, "
           "der höchste Punkt der Kurve) und die größte vom Beobachter weg (v₂, der tiefste Punkt, "
           "als positive Zahl)."),
       QStringLiteral("v₁ = %1 km/s        v₂ = %1 km/s").arg(Blank)},
      {QStringLiteral(
           "3. Rechnen. Nach der Formel der Informationsseite ist v₁ = K · (1 + e · cos ω) und "
           "v₂ = K · (1 − e · cos ω), mit der Geschwindigkeitsamplitude K = 2π a₁ sin i / (P · √(1 − "
           "e²)). Berechne K = (v₁ + v₂) / 2 und die Exzentrizität e = (v₁ − v₂) / ((v₁ + v₂) · "
           "cos ω), mit dem Periastronwinkel ω aus der Legende."),
       QStringLiteral("K = %1 km/s        e = %1").arg(Blank)},
      {QStringLiteral(
           "4. Vergleich. Gemessen sind für PSR 1913+16 die Umlaufzeit P = 7,75 h und die "
           "Exzentrizität e = 0,617. Vergleiche mit deinen Werten: Wie groß sind die Abweichungen, "
           "und woher können sie kommen?"),
       Blank + Blank + Blank + Blank + Blank},
  };
}

QRectF DrawWorksheet(QPainter& painter, const QRectF& page, const SimulationState& state,
                     const std::deque<Measurement>& rows, const WorksheetChartWords& words) {
  PageColumn column(painter, page);
  column.Write(QStringLiteral("Arbeitsblatt: Der Binär-Pulsar PSR 1913+16"), HeadingSize, true);
  column.Skip(Gap / 2);
  column.Write(QStringLiteral("Name: %1%1        Datum: %1").arg(Blank), TextSize);
  column.Skip(Gap);
  column.Write(
      QStringLiteral(
          "Der Pulsar PSR 1913+16 und sein Begleiter, zwei Neutronensterne, umkreisen einander auf "
          "einer stark elliptischen Bahn. Radioteleskope messen aus der Doppler-Verschiebung seiner "
          "Pulse, wie schnell sich der Pulsar auf uns zu oder von uns weg bewegt. Das Diagramm zeigt "
          "diese Geschwindigkeit, wie das Programm sie für die Bahn in der Legende berechnet hat."),
      TextSize);
  column.Skip(Gap / 2);

  // The tasks go at the bottom; the chart takes the room between. They are measured on a picture
  // of the page's size first, then drawn.
  const auto writeTasks = [&](PageColumn& tasks) {
    // Runs once to measure and once to draw. Both passes must make the same calls, or the height
    // kept free no longer fits the tasks.
    for (const Task& task : Tasks()) {
      tasks.Skip(Gap);
      tasks.Write(task.text, TextSize);
      tasks.Answer(task.answer);
    }
  };
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter measuring(&scratch);
  // The page's own width gives the same unit and line breaks as the real drawing, and the height
  // of 1e9 keeps the column from running out of room. Since it starts at 0, Top() is the total
  // height afterwards.
  PageColumn measured(measuring, QRectF(0, 0, page.width(), 1e9));
  writeTasks(measured);
  measuring.end();
  const double tasksHeight = measured.Top();

  // On a page ending at 1400, with the introduction ending at 400 and tasks 600 high, the chart
  // gets a height of 1400 − 600 − 400 = 400.
  const QRectF chart = FittedChart(
      QRectF(page.left(), column.Top(), page.width(), page.bottom() - tasksHeight - column.Top()), rows);
  DrawWorksheetChart(painter, chart, state, rows, words);
  // Starts directly below the chart. When the page's width limits the chart, the room left over
  // therefore ends up below the tasks.
  PageColumn tasks(painter,
                   QRectF(page.left(), chart.bottom(), page.width(), page.bottom() - chart.bottom()));
  writeTasks(tasks);
  return chart;
}

}  // namespace

QRectF DrawPrintedPage(QPainter& painter, const QRectF& page, PrintedPage kind, const SimulationState& state,
                       const std::deque<Measurement>& rows, const WorksheetChartWords& words) {
  // The pen and fonts set while drawing are undone by the restore below, so the caller gets its
  // painter back with its own settings.
  painter.save();
  painter.setPen(Qt::black);
  QRectF chart;
  if (kind == PrintedPage::Worksheet) {
    chart = DrawWorksheet(painter, page, state, rows, words);
  } else {
    chart = FittedChart(page, rows);
    DrawWorksheetChart(painter, chart, state, rows, words);
  }
  painter.restore();
  return chart;
}

ChartPrinting::ChartPrinting(const VelocityChart& chart, const SimulationState& state, QWidget& dialogParent,
                             std::function<std::string()> decimalSeparator)
    : chart_(chart),
      state_(state),
      dialogParent_(dialogParent),
      decimalSeparator_(std::move(decimalSeparator)) {}

bool ChartPrinting::PrintTo(QPrinter& printer, PrintedPage kind) const {
  const QString title = QStringLiteral("Drucken fehlgeschlagen");
  const QString what =
      kind == PrintedPage::Worksheet ? QStringLiteral("Das Arbeitsblatt") : QStringLiteral("Das Diagramm");
  // Only PDF output with a file name goes through memory; anything else is drawn straight on the
  // printer.
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
    // The cast picks the overload that only draws; passing the QPrinter itself would call this
    // method again without end.
    if (PrintTo(static_cast<QPagedPaintDevice&>(printer), kind)) return true;
    ShowMessage(dialogParent_, QMessageBox::Warning, title,
                QStringLiteral("%1 konnte nicht gedruckt werden.").arg(what));
    return false;
  }
  // The page goes into memory first: the PDF writer does not check that its writes arrive.
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // Layout and resolution must be set before drawing, because PrintTo takes the page's size from
  // the device's width and height.
  writer.setPageLayout(printer.pageLayout());
  writer.setResolution(printer.resolution());
  writer.setTitle(printer.docName());
  writer.setCreator(printer.creator());
  const QString failure = QStringLiteral("%1 konnte nicht in die Datei gedruckt werden.").arg(what);
  const QString path = printer.outputFileName();
  // PrintTo ends its painter before WriteWholeFile reads the bytes. If the drawing fails, the file
  // is not touched.
  const QString reason = PrintTo(writer, kind) ? WriteWholeFile(path, pdf)
                                               : QStringLiteral("Die Seite konnte nicht gezeichnet werden.");
  return ToldWriteFailure(dialogParent_, title, failure, path, reason);
}

bool ChartPrinting::PrintTo(QPagedPaintDevice& device, PrintedPage kind) const {
  // The worksheet's heading already names the pulsar; a chart printed alone has to name it in its
  // own words.
  const WorksheetChartWords words{
      kind == PrintedPage::Worksheet
          ? QStringLiteral("Radialgeschwindigkeit des Pulsars")
          : QStringLiteral("Binär-Pulsar PSR 1913+16: Radialgeschwindigkeit des Pulsars"),
      QDate::currentDate(), decimalSeparator_()};
  QPainter painter;
  if (!painter.begin(&device)) return false;
  DrawPrintedPage(painter, QRectF(0, 0, device.width(), device.height()), kind, state_,
                  chart_.Measurements().Rows(), words);
  // Output is finished when the painter ends, so a failure at that point counts as a failed print
  // too.
  return painter.end();
}
