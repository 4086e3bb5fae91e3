// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/formula.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/pictures/picturefonts.h"

// Every box has its origin at the left end of its baseline; y grows downwards as on the page.
class FormulaBox {
 public:
  // Virtual because boxes are owned and deleted through pointers to this base.
  virtual ~FormulaBox() = default;
  virtual void Draw(QPainter& painter, QPointF origin) const = 0;

  // A constructor sets these from the finished measurements of the boxes inside it, and Draw only
  // reads them. A row must therefore be complete before it goes into another box, because later
  // growth would not reach the outer box.
  qreal width = 0;
  qreal ascent = 0;
  qreal descent = 0;
  qreal italicCorrection = 0;  // how far a slanted last glyph leans past the width
};

namespace {

using Box = std::unique_ptr<FormulaBox>;

// How TeX spaces a row: by the kinds of its neighbouring atoms.
enum class AtomKind { Ordinary, Function, Binary, Relation, Open, Close, Punctuation };

// Spacing is given in eighteenths of the font size, as TeX's math units.
qreal SpaceBetween(AtomKind left, AtomKind right, bool script) {
  constexpr qreal kThin = 3, kMedium = 4, kThick = 5;
  // Relations are tested before binary signs, so the space beside "=" is thick whatever stands on
  // its other side. Two relations in a row, or a relation in a script, get none. At 36 pixels
  // thick is 5 * 36 / 18 = 10 pixels.
  if (left == AtomKind::Relation || right == AtomKind::Relation) {
    return left == right || script ? 0 : kThick;
  }
  if (left == AtomKind::Binary || right == AtomKind::Binary) return script ? 0 : kMedium;
  if (left == AtomKind::Punctuation) return script ? 0 : kThin;
  // Unlike the cases above, function names keep their thin space in scripts too. "sin x" is
  // spaced, while the bracket in "sin(x)" follows directly.
  if (left == AtomKind::Function && right != AtomKind::Open) return kThin;
  if (right == AtomKind::Function && (left == AtomKind::Ordinary || left == AtomKind::Close)) return kThin;
  return 0;
}

class TextBox final : public FormulaBox {
 public:
  TextBox(QString text, QFont font) : text_(std::move(text)), font_(std::move(font)) {
    const QFontMetricsF metrics(font_);
    const QRectF ink = metrics.tightBoundingRect(text_);
    // The width is the pen's advance, so neighbouring letters keep the font's spacing. The heights
    // come from the ink, so that bars and roots sit close to what is really drawn.
    width = metrics.horizontalAdvance(text_);
    ascent = std::max(-ink.top(), 0.0);
    // A minus sign's ink ends above the baseline. The limit of 0 stops such a glyph from giving a
    // negative descent.
    descent = std::max(ink.bottom(), 0.0);
    if (font_.italic()) italicCorrection = std::max(0.0, ink.right() - width);
  }

  void Draw(QPainter& painter, QPointF origin) const override {
    // The font stays set on the painter afterwards; the save and restore in Formula::Draw undo it.
    painter.setFont(font_);
    painter.drawText(origin, text_);
  }

 private:
  QString text_;
  QFont font_;
};

class SpaceBox final : public FormulaBox {
 public:
  // With no ascent or descent, a space moves its neighbours apart without making the row taller.
  explicit SpaceBox(qreal space) { width = space; }
  void Draw(QPainter&, QPointF) const override {}
};

class RowBox final : public FormulaBox {
 public:
  void Append(Box item, qreal spaceBefore) {
    // The offset is taken before the width grows: a 20 pixel row with 4 pixels of space and a 10
    // pixel item puts the item at 24 and becomes 34 wide. The measurements must be read before the
    // item is moved away.
    offsets_.push_back(width + spaceBefore);
    width += spaceBefore + item->width;
    ascent = std::max(ascent, item->ascent);
    descent = std::max(descent, item->descent);
    // Only the last item can lean past the row's end, so its correction replaces the earlier one.
    italicCorrection = item->italicCorrection;
    items_.push_back(std::move(item));
  }

  void Draw(QPainter& painter, QPointF origin) const override {
    for (std::size_t i = 0; i < items_.size(); ++i)
      items_[i]->Draw(painter, origin + QPointF(offsets_[i], 0));
  }

 private:
  std::vector<Box> items_;
  std::vector<qreal> offsets_;
};

// Rules are whole pixels thick and lie on whole pixel rows when the baseline does.
qreal RuleThickness(int pixelSize) { return std::max(1, static_cast<int>(std::lround(pixelSize / 18.0))); }

// Height of the fraction bar's middle above the baseline: the middle of the plus sign.
qreal MathAxis(const QFont& roman) {
  // The plus sign's centre has a negative y, being above the baseline; the sign is turned to give
  // a height.
  return -QFontMetricsF(roman).tightBoundingRect(QStringLiteral("+")).center().y();
}

// Works outwards from the bar: first its position on the math axis, then both baselines from the
// bar's edges. Shifts are y offsets from the fraction's own baseline, so the numerator's is
// normally negative.
class FractionBox final : public FormulaBox {
 public:
  FractionBox(Box numerator, Box denominator, const QFont& roman)
      : numerator_(std::move(numerator)), denominator_(std::move(denominator)) {
    const int size = roman.pixelSize();
    thickness_ = RuleThickness(size);
    const qreal gap = std::round(0.16 * size);
    // The rounding here and below keeps the bar and both baselines on whole pixels. At size 36 the
    // bar is 2 thick and the gap 6. With an axis height of 9 the bar's top is at -10, and a
    // numerator descent of 3.2 gives the shift -10 - 6 - 4 = -20.
    barTop_ = -std::round(MathAxis(roman) + thickness_ / 2);  // y of the bar's upper edge
    numeratorShift_ = barTop_ - gap - std::ceil(numerator_->descent);
    denominatorShift_ = barTop_ + thickness_ + gap + std::ceil(denominator_->ascent);
    // The overhang lengthens the bar past the wider part. The margin lies outside the bar and
    // keeps the bars of adjoining fractions from touching.
    const qreal overhang = 0.12 * size, margin = 0.1 * size;
    barLeft_ = margin;
    barWidth_ = std::max(numerator_->width, denominator_->width) + 2 * overhang;
    width = barWidth_ + 2 * margin;
    ascent = -numeratorShift_ + numerator_->ascent;
    descent = denominatorShift_ + denominator_->descent;
  }

  void Draw(QPainter& painter, QPointF origin) const override {
    const qreal middle = barLeft_ + barWidth_ / 2;
    numerator_->Draw(painter, origin + QPointF(middle - numerator_->width / 2, numeratorShift_));
    denominator_->Draw(painter, origin + QPointF(middle - denominator_->width / 2, denominatorShift_));
    painter.fillRect(QRectF(origin.x() + barLeft_, origin.y() + barTop_, barWidth_, thickness_),
                     painter.pen().color());
  }

 private:
  Box numerator_, denominator_;
  qreal thickness_ = 1, barTop_ = 0, barLeft_ = 0, barWidth_ = 0;
  qreal numeratorShift_ = 0, denominatorShift_ = 0;
};

// The sign is fitted to the radicand's height, and an index may push the whole sign to the right.
// Sizes are fixed in the constructor in the order they depend on each other: bar, bottom, sign
// width, then index.
class RootBox final : public FormulaBox {
 public:
  // `index` may be null.
  RootBox(Box radicand, Box index, int pixelSize) : radicand_(std::move(radicand)), index_(std::move(index)) {
    size_ = pixelSize;
    thickness_ = RuleThickness(pixelSize);
    const qreal clearance = std::round(0.14 * size_) + thickness_;
    // At size 36 the clearance is 5 + 2 = 7, so a radicand ascent of 23.4 gives -31 - 2 = -33.
    barTop_ = -std::ceil(radicand_->ascent + clearance) - thickness_;
    // At least a fifth of the size, so that the sign still reaches below the baseline when the
    // radicand has no descent.
    bottom_ = std::ceil(std::max(radicand_->descent, 0.2 * size_)) + 1;
    const qreal height = bottom_ - barTop_;
    signWidth_ = 0.5 * size_ + 0.05 * height;
    if (index_) {
      // The index sits over the sign's left tick; the sign moves right when the index is wide.
      indexShift_ = std::round(bottom_ - 0.5 * height - 0.1 * size_);
      // IndexRight() needs signWidth_, which is set above. If the crook ends at 10 and the index
      // is 14 wide, the sign moves right by 4 and the index starts at 0.
      signLeft_ = std::max(0.0, index_->width - IndexRight());
    }
    width = signLeft_ + signWidth_ + radicand_->width + 0.12 * size_;
    ascent = -barTop_;
    if (index_) ascent = std::max(ascent, -indexShift_ + index_->ascent);
    descent = bottom_;
  }

  void Draw(QPainter& painter, QPointF origin) const override {
    const QColor colour = painter.pen().color();
    const QPointF at = origin + QPointF(signLeft_, 0);
    const qreal height = bottom_ - barTop_;
    // The limit keeps the short left tick from growing with a tall radicand. Knee() uses the same
    // limit, and the two must agree for the tick to meet the downstroke.
    const qreal tick = std::min(height, 1.1 * size_);
    const QPointF start = at + QPointF(0, bottom_ - 0.42 * tick);
    const QPointF knee = at + Knee();
    const QPointF foot = at + QPointF(0.48 * signWidth_, bottom_);
    const QPointF top = at + QPointF(signWidth_, barTop_ + thickness_ / 2);
    // Only the slanted strokes are smoothed. The bar is filled after the restore, with the
    // caller's render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 0.9 * thickness_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawLine(start, knee);
    painter.setPen(QPen(colour, thickness_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawLine(foot, top);
    // The downstroke is the heavy one: a strip widening from the knee to the foot.
    const qreal heavy = std::max(1.8 * thickness_, 0.09 * size_);
    QPolygonF downstroke;
    downstroke << knee << knee + QPointF(heavy * 0.6, -heavy * 0.35) << foot + QPointF(heavy * 0.45, 0)
               << foot;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(downstroke);
    painter.restore();
    // Starts half a pixel early to overlap the rising stroke, and the added 0.5 in the width makes
    // up for it, so the bar ends exactly at the box's width.
    painter.fillRect(
        QRectF(top.x() - 0.5, origin.y() + barTop_, width - signLeft_ - signWidth_ + 0.5, thickness_),
        colour);
    // Half of the 0.12 added to the width goes before the radicand, the other half stays free
    // under the bar's end.
    radicand_->Draw(painter, at + QPointF(signWidth_ + 0.06 * size_, 0));
    if (index_)
      index_->Draw(painter, origin + QPointF(signLeft_ + IndexRight() - index_->width, indexShift_));
  }

 private:
  // The index ends in the crook between the tick and the rising stroke.
  qreal IndexRight() const { return 0.52 * signWidth_; }

  QPointF Knee() const {
    const qreal tick = std::min(bottom_ - barTop_, 1.1 * size_);
    return {0.24 * signWidth_, bottom_ - 0.56 * tick};
  }

  Box radicand_, index_;
  qreal size_ = 0, thickness_ = 1, barTop_ = 0, bottom_ = 0, signWidth_ = 0, signLeft_ = 0, indexShift_ = 0;
};

class ScriptsBox final : public FormulaBox {
 public:
  // Either script may be null.
  ScriptsBox(Box base, Box subscript, Box superscript, int pixelSize)
      : base_(std::move(base)), subscript_(std::move(subscript)), superscript_(std::move(superscript)) {
    width = base_->width;
    ascent = base_->ascent;
    descent = base_->descent;
    qreal scriptsWidth = 0;
    if (superscript_) {
      // The first value is the least rise; the second lifts the script with a tall base. At size
      // 36 with a superscript ascent of 17, a base ascent of 24 gives 13 and one of 50 gives 38.
      superShift_ = -std::round(std::max(0.36 * pixelSize, base_->ascent - 0.7 * superscript_->ascent));
      ascent = std::max(ascent, -superShift_ + superscript_->ascent);
      // Only the superscript is moved past a slanted base's lean; the subscript tucks in under it.
      // Both share the same stretch, so the wider one decides the width.
      scriptsWidth = base_->italicCorrection + superscript_->width;
    }
    if (subscript_) {
      subShift_ = std::round(std::max(0.2 * pixelSize, base_->descent + 0.1 * pixelSize));
      descent = std::max(descent, subShift_ + subscript_->descent);
      scriptsWidth = std::max(scriptsWidth, subscript_->width);
    }
    width += scriptsWidth + 0.04 * pixelSize;
  }

  void Draw(QPainter& painter, QPointF origin) const override {
    base_->Draw(painter, origin);
    if (superscript_) {
      superscript_->Draw(painter, origin + QPointF(base_->width + base_->italicCorrection, superShift_));
    }
    if (subscript_) subscript_->Draw(painter, origin + QPointF(base_->width, subShift_));
  }

 private:
  Box base_, subscript_, superscript_;
  qreal superShift_ = 0, subShift_ = 0;
};

// A recursive descent parser that builds boxes as it reads. All methods share the position at_ and
// leave it just after what they consumed, so the order of calls is the order of the text.
class Parser {
 public:
  explicit Parser(const QString& source) : source_(source) {}

  Box Parse(int pixelSize) {
    // The null end character makes the row run to the end of the source. A stray closing brace
    // fails earlier, in ParseAtom.
    Box row = ParseRow(pixelSize, false, QChar());
    if (at_ < source_.size()) Fail("unexpected character");
    return row;
  }

 private:
  struct Atom {
    Box box;
    AtomKind kind;
  };

  // Being noreturn lets ParseAtom and ParseCommand end in a failure without returning a value.
  [[noreturn]] void Fail(const char* what) const {
    throw std::runtime_error(std::string("formula: ") + what + " at " + std::to_string(at_) + " in " +
                             source_.toStdString());
  }

  void SkipSpaces() {
    while (at_ < source_.size() && source_[at_].isSpace()) ++at_;
  }

  bool Next(QChar c) {
    // Spaces are skipped even when the character does not match, but the character itself is
    // consumed only on a match.
    SkipSpaces();
    if (at_ < source_.size() && source_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  void Expect(QChar c) {
    if (!Next(c)) Fail("missing bracket or brace");
  }

  static int ScriptSize(int pixelSize) { return static_cast<int>(std::lround(0.72 * pixelSize)); }

  Box ParseRow(int pixelSize, bool script, QChar end) {
    auto row = std::make_unique<RowBox>();
    bool first = true;
    AtomKind previous = AtomKind::Open;
    // Spaces are skipped before each test, so blanks before the closing character do not start
    // another atom.
    for (SkipSpaces(); at_ < source_.size() && source_[at_] != end; SkipSpaces()) {
      Atom atom = ParseScripted(pixelSize);
      // A sign with nothing on its left is unary and takes no space.
      if (atom.kind == AtomKind::Binary && (first || previous == AtomKind::Binary ||
                                            previous == AtomKind::Relation || previous == AtomKind::Open)) {
        // Changed before the spacing is worked out and remembered as the previous kind. In "a=-b"
        // the minus gets the relation's thick space on its left and nothing before "b".
        atom.kind = AtomKind::Ordinary;
      }
      const qreal space = first ? 0 : SpaceBetween(previous, atom.kind, script) * pixelSize / 18.0;
      row->Append(std::move(atom.box), space);
      previous = atom.kind;
      first = false;
    }
    // The loop also stops at the end of the source, and then this reports the missing closing
    // character.
    if (!end.isNull()) Expect(end);
    return row;
  }

  Box ParseGroup(int pixelSize, bool script) {
    Expect(QLatin1Char('{'));
    return ParseRow(pixelSize, script, QLatin1Char('}'));
  }

  Atom ParseScripted(int pixelSize) {
    Atom atom = ParseAtom(pixelSize);
    Box subscript, superscript;
    // The scripts may come in either order. The atom keeps its kind, so "sin^2 x" still gets the
    // thin space after a function name.
    while (true) {
      if (Next(QLatin1Char('_'))) {
        subscript = ParseScript(pixelSize);
      } else if (Next(QLatin1Char('^'))) {
        superscript = ParseScript(pixelSize);
      } else {
        break;
      }
    }
    if (subscript || superscript) {
      atom.box = std::make_unique<ScriptsBox>(std::move(atom.box), std::move(subscript),
                                              std::move(superscript), pixelSize);
    }
    return atom;
  }

  Box ParseScript(int pixelSize) {
    SkipSpaces();
    if (at_ < source_.size() && source_[at_] == QLatin1Char('{'))
      return ParseGroup(ScriptSize(pixelSize), true);
    // Without braces the script is a single atom and takes no scripts of its own: in "x^2_1" the
    // subscript belongs to "x". A run of digits is one atom, so "x^12" raises both digits.
    return ParseAtom(ScriptSize(pixelSize)).box;
  }

  static Atom Text(const QString& text, FontFace face, int pixelSize, AtomKind kind) {
    return {std::make_unique<TextBox>(text, PictureFont(face, pixelSize)), kind};
  }

  Atom ParseAtom(int pixelSize) {
    SkipSpaces();
    if (at_ >= source_.size()) Fail("missing operand");
    const QChar c = source_[at_];
    // A braced group counts as ordinary whatever it holds. A comma in braces thus loses the space
    // that normally follows it, as a decimal comma needs.
    if (c == QLatin1Char('{')) return {ParseGroup(pixelSize, false), AtomKind::Ordinary};
    if (c == QLatin1Char('\\')) return ParseCommand(pixelSize);
    ++at_;
    // Each letter is an atom of its own; neighbours such as "ab" get no extra space.
    if (c.isLetter()) return Text(c, FontFace::SerifItalic, pixelSize, AtomKind::Ordinary);
    if (c.isDigit()) {
      const qsizetype start = at_ - 1;
      while (at_ < source_.size() && source_[at_].isDigit()) ++at_;
      return Text(source_.mid(start, at_ - start), FontFace::Serif, pixelSize, AtomKind::Ordinary);
    }
    switch (c.unicode()) {
      case '+':
        return Text(QStringLiteral("+"), FontFace::Serif, pixelSize, AtomKind::Binary);
      case '-':
        return Text(QStringLiteral("\u2212"), FontFace::Serif, pixelSize, AtomKind::Binary);
      case '=':
        return Text(QStringLiteral("="), FontFace::Serif, pixelSize, AtomKind::Relation);
      case '(':
      case '[':
        return Text(c, FontFace::Serif, pixelSize, AtomKind::Open);
      case ')':
      case ']':
        return Text(c, FontFace::Serif, pixelSize, AtomKind::Close);
      case ',':
        return Text(c, FontFace::Serif, pixelSize, AtomKind::Punctuation);
      case '/':
        return Text(c, FontFace::Serif, pixelSize, AtomKind::Ordinary);
      default:
        // The position is already past the character, so for "a?" the message says 2.
        Fail("unknown character");
    }
  }

  Atom ParseCommand(int pixelSize) {
    ++at_;  // the backslash
    const qsizetype start = at_;
    while (at_ < source_.size() && source_[at_].isLetter()) ++at_;
    // A backslash at the very end leaves the name empty, which fails below as an unknown command.
    if (at_ == start && at_ < source_.size()) ++at_;  // a one-character command such as "\,"
    const QString name = source_.mid(start, at_ - start);
    if (name == QLatin1String("frac")) {
      // Two separate statements, because both calls move at_ and C++ does not fix the order in
      // which function arguments are evaluated.
      Box numerator = ParseGroup(pixelSize, false);
      Box denominator = ParseGroup(pixelSize, false);
      return {std::make_unique<FractionBox>(std::move(numerator), std::move(denominator),
                                            PictureFont(FontFace::Serif, pixelSize)),
              AtomKind::Ordinary};
    }
    if (name == QLatin1String("sqrt")) {
      Box index;
      if (Next(QLatin1Char('['))) {
        index = ParseRow(static_cast<int>(std::lround(0.6 * pixelSize)), true, QLatin1Char(']'));
      }
      Box radicand = ParseGroup(pixelSize, false);
      return {std::make_unique<RootBox>(std::move(radicand), std::move(index), pixelSize),
              AtomKind::Ordinary};
    }
    if (name == QLatin1String("sin") || name == QLatin1String("cos")) {
      return Text(name, FontFace::Serif, pixelSize, AtomKind::Function);
    }
    if (name == QLatin1String("theta"))
      return Text(QStringLiteral("\u03B8"), FontFace::SerifItalic, pixelSize, AtomKind::Ordinary);
    if (name == QLatin1String("omega"))
      return Text(QStringLiteral("\u03C9"), FontFace::SerifItalic, pixelSize, AtomKind::Ordinary);
    if (name == QLatin1String("pi"))
      return Text(QStringLiteral("\u03C0"), FontFace::Serif, pixelSize, AtomKind::Ordinary);
    if (name == QLatin1String("cdot"))
      return Text(QStringLiteral("\u22C5"), FontFace::Serif, pixelSize, AtomKind::Binary);
    if (name == QLatin1String("d"))
      return Text(QStringLiteral("d"), FontFace::Serif, pixelSize, AtomKind::Ordinary);
    // A space is an ordinary atom too, so a sign after it counts as binary and adds its own
    // spacing.
    if (name == QLatin1String(","))
      return {std::make_unique<SpaceBox>(3 * pixelSize / 18.0), AtomKind::Ordinary};
    if (name == QLatin1String("qquad"))
      return {std::make_unique<SpaceBox>(2.0 * pixelSize), AtomKind::Ordinary};
    Fail("unknown command");
  }

  // Only a reference: the string must outlive the parser. The text boxes hold strings of their
  // own.
  const QString& source_;
  qsizetype at_ = 0;
};

}  // namespace

// The parser is gone after this expression, only the boxes remain. Malformed source throws
// std::runtime_error, and no Formula is created.
Formula::Formula(const QString& source, int pixelSize) : box_(Parser(source).Parse(pixelSize)) {}

// Defined here because deleting a FormulaBox needs its complete type.
Formula::~Formula() = default;

qreal Formula::Width() const { return box_->width; }
qreal Formula::Ascent() const { return box_->ascent; }
qreal Formula::Descent() const { return box_->descent; }

void Formula::Draw(QPainter& painter, QPointF origin, const QColor& colour) const {
  painter.save();
  // The pen carries the colour to all boxes: text uses it directly, bars and roots read it back.
  // An origin on whole pixels keeps the bars sharp.
  painter.setPen(colour);
  box_->Draw(painter, origin);
  painter.restore();
}
