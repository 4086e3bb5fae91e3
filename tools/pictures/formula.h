// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small typesetter for displayed formulas: fractions with a bar, root signs that grow with
// what they cover, sub- and superscripts and the spaces around operators, drawn with QPainter.

#include <QColor>
#include <QPainter>
#include <QString>
#include <memory>

class FormulaBox;

class Formula {
 public:
  // `source` is written in a TeX-like notation. Letters are italic variables; digits, operators,
  // parentheses and brackets are upright; spaces are ignored. Commands: \frac{a}{b}, \sqrt{x},
  // \sqrt[n]{x}, \sin, \cos, \theta, \omega, \pi, \cdot, \d (the upright d of a differential),
  // \, (a thin space) and \qquad; x_{...} and x^{...} set sub- and superscripts, braces group.
  // Throws std::runtime_error on a source it cannot read.
  Formula(const QString& source, int pixelSize);
  ~Formula();

  qreal Width() const;
  qreal Ascent() const;   // above the baseline
  qreal Descent() const;  // below the baseline

  // Draws the formula with its baseline starting at `origin`.
  void Draw(QPainter& painter, QPointF origin, const QColor& colour) const;

 private:
  std::unique_ptr<FormulaBox> box_;
};
