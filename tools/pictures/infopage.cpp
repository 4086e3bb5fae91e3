// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/infopage.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <stdexcept>

#include "tools/pictures/formula.h"
#include "tools/pictures/picturefonts.h"

namespace {

// Draws a fixed-size page of German text and formulas into a QImage. DrawInfoPage sets up the
// image and its painter, and a PageWriter then stacks the title and the blocks listed by
// InfoPageBlocks. The writer's `y_` ties its calls together: each block is drawn at `y_` and moves
// it below itself plus a gap, so the calls must come in reading order, with the title first
// because it sets `y_` instead of adding to it. Layout works in pixels at scale 1, and only the
// painter's transform enlarges them. Whether everything fitted is known only after the last block.
constexpr int kWidth = 799;
constexpr int kHeight = 630;
constexpr int kMargin = 30;
constexpr int kBodySize = 14;
constexpr int kLineHeight = 18;
constexpr int kFormulaSize = 18;
const QColor kFormulaBlue(0x10, 0x30, 0xB8);

// A symbol or short formula inside running text, in the formulas' colour.
QString Math(const QString& html) {
  return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(kFormulaBlue.name(), html);
}

// Var("a", "1") gives an italic a with a subscript 1 inside the coloured span. The arguments are
// inserted as HTML without escaping.
QString Var(const QString& name, const QString& subscript = {}) {
  QString html = QStringLiteral("<i>%1</i>").arg(name);
  if (!subscript.isEmpty()) html += QStringLiteral("<sub>%1</sub>").arg(subscript);
  return Math(html);
}

// Lays the page out from top to bottom.
class PageWriter {
 public:
  explicit PageWriter(QPainter& painter) : painter_(painter) {}

  void Title(const QString& text) {
    const QFont font = PictureFont(FontFace::SerifBold, 22);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    // The tallest glyphs start 14 pixels below the page's top edge.
    const qreal baseline = 14 + metrics.ascent();
    painter_.drawText(QPointF((kWidth - metrics.horizontalAdvance(text)) / 2, std::round(baseline)), text);
    // The bar starts 6 pixels below the descent and is 2 pixels thick, so setting `y_` to `rule +
    // 10` leaves 8 white pixels under it.
    const int rule = static_cast<int>(std::round(baseline + metrics.descent())) + 6;
    painter_.fillRect(QRect(kMargin, rule, kWidth - 2 * kMargin, 2), Qt::black);
    y_ = rule + 10;
  }

  // `html` marks the places where a long word may be hyphenated with "|".
  void Paragraph(QString html) {
    // A soft hyphen shows only where a line breaks at it. Every bar is replaced, so a paragraph
    // cannot contain a literal "|".
    html.replace(QLatin1Char('|'), QStringLiteral("&shy;"));
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(PictureFont(FontFace::Serif, kBodySize));
    document.setHtml(QStringLiteral("<p align=\"justify\">%1</p>").arg(html));
    // The lines wrap at 799 - 2 * 30 = 739 pixels; the height read after drawing depends on this
    // width.
    document.setTextWidth(kWidth - 2 * kMargin);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    // The fixed height keeps subscripts from pushing lines apart. The format is merged after
    // setHtml because it applies to blocks that already exist, and merging leaves the justified
    // alignment from the HTML in place.
    QTextBlockFormat lines;
    lines.setLineHeight(kLineHeight, QTextBlockFormat::FixedHeight);
    lines.setTopMargin(0);
    lines.setBottomMargin(0);
    cursor.mergeBlockFormat(lines);

    // Text without a colour of its own takes the palette's black, while the spans made by Math
    // stay blue.
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // The layout draws from its own origin, so the painter is moved there. Restoring it removes
    // the shift but keeps the page's scale for the next block.
    painter_.save();
    painter_.translate(kMargin, y_);
    document.documentLayout()->draw(&painter_, context);
    painter_.restore();
    // Three lines of 18 pixels, for example, are 54 high and move `y_` by 63.
    y_ += static_cast<int>(std::ceil(document.size().height())) + 9;
  }

  void DisplayFormula(const QString& source) {
    const Formula formula(source, kFormulaSize);
    // Rounding up keeps at least 3 pixels free above the formula. With `y_` at 100 and an ascent
    // of 20.4 the baseline is 124; a descent of 12.2 then moves `y_` to 137 + 10 = 147.
    const qreal baseline = std::ceil(y_ + 3 + formula.Ascent());
    formula.Draw(painter_, QPointF(std::round((kWidth - formula.Width()) / 2), baseline), kFormulaBlue);
    y_ = static_cast<int>(std::ceil(baseline + formula.Descent())) + 10;
  }

  // Includes the gap after the last block, so that gap must fit on the page too.
  int Bottom() const { return y_; }

 private:
  // Held by reference: the painter must outlive the writer.
  QPainter& painter_;
  int y_ = 0;
};

}  // namespace

// Formulas are raw strings so that their backslashes reach the Formula parser unchanged. In the
// paragraphs the position in the `arg` call decides the placeholder: among the eight symbols of
// the longest list, P comes fourth and fills %4. Some paragraphs end in mid-sentence and lead into
// the formula after them, so the order of the blocks is part of the text.
std::vector<InfoPageBlock> InfoPageBlocks() {
  return {
      {InfoPageBlock::Paragraph,
       QStringLiteral(
           "Das System PSR&nbsp;1913+16, etwa 21&#8239;000 Licht|jahre entfernt, besteht aus zwei "
           "Neutronen|sternen von fast gleicher Masse, die einander auf einer stark ellip|tischen Bahn "
           "umkreisen. Der eine ist ein Pulsar, dessen Radio|signale wir auf der Erde empfangen "
           "(Puls|frequenz etwa 17&nbsp;Hz), der andere ist stumm.")},
      {InfoPageBlock::Paragraph,
       QStringLiteral(
           "Kommt der Pulsar auf uns zu, treffen seine Pulse häufiger ein, entfernt er sich, seltener. Aus "
           "dieser Doppler-Verschiebung der Puls|frequenz, die große Radio|teleskope mit hoher "
           "Genauig|keit messen, folgt seine Radial|geschwindig|keit %1 längs der Sicht|linie, gezählt in "
           "Richtung des Beobachters (positiv, wenn er auf uns zukommt).")
           .arg(Var("v", "r"))},
      {InfoPageBlock::Paragraph,
       QStringLiteral(
           "Das Programm berechnet den zeitlichen Verlauf der Radial|geschwindig|keit, den man für eine "
           "gewählte Lage der Bahn (Inklination und Peri|astron|winkel) und Exzen|trizität erwartet. Es "
           "gilt")},
      {InfoPageBlock::Formula,
       QStringLiteral(
           R"(v_r = \frac{2\pi a_1 \sin i}{P \sqrt{1 - e^2}} \, [\cos(\theta + \omega) + e \cos\omega])")},
      {InfoPageBlock::Paragraph,
       QStringLiteral(
           "mit der großen Halb|achse %1 der Bahn des Pulsars um den gemeinsamen Schwer|punkt. Sie folgt aus "
           "der großen Halb|achse %2 der Bahn beider Sterne umeinander, die das dritte Kepler|sche Gesetz "
           "liefert:")
           .arg(Var("a", "1"), Var("a"))},
      {InfoPageBlock::Formula,
       QStringLiteral(
           R"(a_1 = \frac{m_2}{m_1 + m_2} \, a, \qquad a = \sqrt[3]{\frac{G \, (m_1 + m_2) \, P^2}{4 \pi^2}})")},
      {InfoPageBlock::Paragraph,
       QStringLiteral(
           "Dabei ist %1 die Inklination, die Neigung der Bahn|ebene gegen die Himmels|ebene, %2 die "
           "Exzen|trizität der Ellipse und %3 der Peri|astron|winkel, um den die Ellipse in ihrer Ebene zum "
           "Beobachter hin gedreht ist. %4 ist die Umlauf|zeit, %5 die Masse des Pulsars, %6 die seines "
           "Begleiters und %7 die Gravitations|konstante. Der Bahn|winkel %8 (die wahre Anomalie) gibt die "
           "Stellung des Pulsars auf der Ellipse an, gezählt vom Peri|astron, dem Punkt der engsten "
           "Annäherung beider Sterne.")
           .arg(Var("i"), Var("e"), Var("ω"), Var("P"), Var("m", "1"), Var("m", "2"), Var("G"), Var("θ"))},
      {InfoPageBlock::Paragraph,
       QStringLiteral(
           "Der Bahnwinkel wächst nicht gleichmäßig: Im Peri|astron läuft der Pulsar am schnellsten (zweites "
           "Kepler|sches Gesetz). Das Programm löst dazu Schritt für Schritt numerisch die "
           "Differential|gleichung")},
      {InfoPageBlock::Formula,
       QStringLiteral(
           R"(\frac{\d\theta}{\d t} = \frac{2\pi}{P} \cdot \frac{(1 + e \cos\theta)^2}{(1 - e^2)^{3/2}})")},
  };
}

QImage DrawInfoPage(int scale) {
  QImage page(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
  // A new QImage has undefined contents, so the background must be filled before anything is
  // drawn.
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  // Laid out in the pixels of the page at scale 1, so that its lines break at the same words.
  if (scale != 1) painter.scale(scale, scale);
  PageWriter writer(painter);

  writer.Title(QStringLiteral("Der Binär-Pulsar PSR 1913+16"));
  for (const InfoPageBlock& block : InfoPageBlocks()) {
    if (block.kind == InfoPageBlock::Paragraph)
      writer.Paragraph(block.source);
    else
      writer.DisplayFormula(block.source);
  }
  // Both sides are in unscaled pixels, so the limit is 630 at any scale. Text that grows too long
  // stops the run here instead of being cut off at the edge.
  if (writer.Bottom() > kHeight)
    throw std::runtime_error("the information page's text does not fit the page");
  return page;
}
