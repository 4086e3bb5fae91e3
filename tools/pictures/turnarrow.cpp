// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/turnarrow.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace {

constexpr int kSize = 120;
const QColor kGrey(0xBF, 0xBF, 0xBF);

// The arrow runs on a horizontal circle about the axis seen from slightly above: an ellipse whose
// lower half is its front. Angles are measured on the ellipse with y pointing down.
const QPointF kCentre(60, 63);
constexpr qreal kRadiusX = 46;
constexpr qreal kRadiusY = 15;
constexpr qreal kStartDegrees = 205;  // a little behind the axis on the left
constexpr qreal kEndDegrees = -22;    // a little behind on the right, where the head turns away

QPointF OnEllipse(qreal degrees) {
  const qreal angle = qDegreesToRadians(degrees);
  return kCentre + QPointF(kRadiusX * std::cos(angle), kRadiusY * std::sin(angle));
}

// Direction of travel (towards smaller angles), of unit length.
QPointF Travel(qreal degrees) {
  const qreal angle = qDegreesToRadians(degrees);
  const QPointF tangent(kRadiusX * std::sin(angle), -kRadiusY * std::cos(angle));
  return tangent / std::hypot(tangent.x(), tangent.y());
}

// The shaft grows from a fine tail and is wider at the front than behind, as seen in perspective.
qreal ShaftWidth(qreal degrees) {
  const qreal progress = (kStartDegrees - degrees) / (kStartDegrees - kEndDegrees);
  return 1.2 + 4.2 * std::min<qreal>(1, progress / 0.45) * (0.8 + 0.2 * std::sin(qDegreesToRadians(degrees)));
}

QPainterPath Arrow() {
  constexpr int kSteps = 180;
  QPolygonF upper, lower;
  for (int step = 0; step <= kSteps; ++step) {
    const qreal degrees = kStartDegrees + (kEndDegrees - kStartDegrees) * step / kSteps;
    const QPointF travel = Travel(degrees);
    const QPointF normal(-travel.y(), travel.x());
    const qreal half = ShaftWidth(degrees) / 2;
    upper << OnEllipse(degrees) + normal * half;
    lower.prepend(OnEllipse(degrees) - normal * half);
  }
  QPainterPath arrow;
  arrow.addPolygon(upper + lower);
  arrow.closeSubpath();

  const QPointF base = OnEllipse(kEndDegrees);
  const QPointF travel = Travel(kEndDegrees);
  const QPointF normal(-travel.y(), travel.x());
  QPainterPath head;
  head.moveTo(base + travel * 15);
  head.lineTo(base + normal * 8 - travel * 2);
  head.lineTo(base + travel * 2);
  head.lineTo(base - normal * 8 - travel * 2);
  head.closeSubpath();
  return arrow.united(head);
}

QImage DrawTurnRight() {
  QImage picture(kSize, kSize, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  constexpr int kDash = 7, kGap = 5;
  for (int top = 4; top < kSize - 4; top += kDash + kGap) {
    painter.fillRect(QRect(kSize / 2 - 1, top, 2, std::min(kDash, kSize - 4 - top)), kGrey);
  }
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath arrow = Arrow();
  // A black margin lets the axis pass behind the arrow instead of touching it.
  painter.strokePath(arrow, QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.fillPath(arrow, kGrey);
  return picture;
}

}  // namespace

QImage DrawTurnArrow(TurnDirection direction) {
  const QImage right = DrawTurnRight();
  return direction == TurnDirection::Right ? right : right.mirrored(true, false);
}
