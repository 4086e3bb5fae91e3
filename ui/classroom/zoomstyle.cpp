// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/zoomstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace {

// Where `option` lies at 100 %, and how the painter maps that onto its place at the zoom: the
// size is rounded, the scale makes up the difference, so the control is filled exactly.
struct PlainPlace {
  QRect plain;
  QTransform toZoomed;
};

PlainPlace PlainPlaceOf(const QRect& zoomed, double factor) {
  const QSize size(std::max(1, ZoomedLength(zoomed.width(), 1 / factor)),
                   std::max(1, ZoomedLength(zoomed.height(), 1 / factor)));
  QTransform toZoomed;
  toZoomed.translate(zoomed.left(), zoomed.top());
  toZoomed.scale(static_cast<double>(zoomed.width()) / size.width(),
                 static_cast<double>(zoomed.height()) / size.height());
  return {QRect(QPoint(0, 0), size), toZoomed};
}

// Edges are mapped, not sizes, so that parts that touch at 100 % still touch.
QRect Mapped(const QTransform& transform, const QRect& rect) {
  const QPointF topLeft = transform.map(QPointF(rect.topLeft()));
  const QPointF bottomRight = transform.map(QPointF(rect.right() + 1, rect.bottom() + 1));
  return QRect(QPoint(static_cast<int>(std::lrint(topLeft.x())), static_cast<int>(std::lrint(topLeft.y()))),
               QPoint(static_cast<int>(std::lrint(bottomRight.x())) - 1,
                      static_cast<int>(std::lrint(bottomRight.y())) - 1));
}

// The arrow of a scroll-bar button as the application's style draws it, 8 by 4.6 pixels at
// 100 %, centred on the button.
QPolygonF Arrow(const QRectF& button, Qt::ArrowType type) {
  const bool across = type == Qt::LeftArrow || type == Qt::RightArrow;
  QSizeF size(8, 8 * 8 / 14.0);
  if (across) size.transpose();
  QRectF arrow(QPointF(0, 0), size);
  arrow.moveCenter(button.center());
  switch (type) {
    case Qt::LeftArrow:
      return {arrow.topRight(), arrow.bottomRight(), QPointF(arrow.left(), arrow.center().y())};
    case Qt::RightArrow:
      return {arrow.topLeft(), arrow.bottomLeft(), QPointF(arrow.right(), arrow.center().y())};
    case Qt::DownArrow:
      return {arrow.topLeft(), arrow.topRight(), QPointF(arrow.center().x(), arrow.bottom())};
    default:
      return {arrow.bottomLeft(), arrow.bottomRight(), QPointF(arrow.center().x(), arrow.top())};
  }
}

class AtPlainSize {
 public:
  explicit AtPlainSize(bool& flag) : flag_(flag) { flag_ = true; }
  ~AtPlainSize() { flag_ = false; }
  AtPlainSize(const AtPlainSize&) = delete;
  AtPlainSize& operator=(const AtPlainSize&) = delete;

 private:
  bool& flag_;
};

}  // namespace

ZoomStyle::ZoomStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int plain = QProxyStyle::pixelMetric(metric, option, widget);
  if (!Scaling()) return plain;
  switch (metric) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_RadioButtonLabelSpacing:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_CheckBoxLabelSpacing:
      return ZoomedLength(plain, factor_);
    default:
      return plain;
  }
}

void ZoomStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  if (!Scaling() || element != PE_IndicatorRadioButton) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const PlainPlace place = PlainPlaceOf(option->rect, factor_);
  QStyleOption plain = *option;
  plain.rect = place.plain;
  plain.state &= ~State_On;  // the ring only; the dot follows
  painter->save();
  painter->setTransform(place.toZoomed, true);
  {
    const AtPlainSize guard(atPlainSize_);
    QProxyStyle::drawPrimitive(element, &plain, painter, widget);
  }
  if (option->state & State_On) {
    // Where the ring's centre lies, half its radius, solid: clear on a projector.
    const QRect& r = place.plain;
    const double ring = (r.width() + (r.width() + 1) % 2) / 2.0 - 1;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(option->palette.text().color());
    painter->drawEllipse(QPointF(r.center()) + QPointF(1, 1), ring / 2, ring / 2);
  }
  painter->restore();
}

void ZoomStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (!Scaling() || control != CC_ScrollBar || !bar) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const PlainPlace place = PlainPlaceOf(option->rect, factor_);
  QStyleOptionSlider plain = *bar;
  plain.rect = place.plain;
  // The style's own arrows are small pictures that would only be blown up: they are drawn in the
  // buttons' colour, out of sight, and drawn again below as shapes.
  const QColor arrowColour = option->palette.windowText().color();
  plain.palette.setColor(QPalette::WindowText, option->palette.button().color());
  painter->save();
  painter->setTransform(place.toZoomed, true);
  const AtPlainSize guard(atPlainSize_);
  QProxyStyle::drawComplexControl(control, &plain, painter, widget);
  const bool horizontal = bar->orientation == Qt::Horizontal;
  const bool leftToRight = option->direction == Qt::LeftToRight;
  // The part of each button that the style centres its arrow on.
  const struct {
    SubControl button;
    QMargins inset;
    Qt::ArrowType arrow;
  } buttons[] = {
      {SC_ScrollBarSubLine, horizontal ? QMargins(0, 1, 2, 1) : QMargins(1, 0, 1, 2),
       horizontal ? (leftToRight ? Qt::LeftArrow : Qt::RightArrow) : Qt::UpArrow},
      {SC_ScrollBarAddLine, QMargins(1, 1, 1, 1),
       horizontal ? (leftToRight ? Qt::RightArrow : Qt::LeftArrow) : Qt::DownArrow},
  };
  QColor colour = arrowColour;
  colour.setAlpha(160);
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(Qt::NoPen);
  painter->setBrush(colour);
  for (const auto& [button, inset, arrow] : buttons) {
    if (!(bar->subControls & button)) continue;
    const QRect plainButton = QProxyStyle::subControlRect(control, &plain, button, widget);
    painter->drawPolygon(Arrow(QRectF(plainButton.marginsRemoved(inset)), arrow));
  }
  painter->restore();
}

QRect ZoomStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (!Scaling() || control != CC_ScrollBar || !bar)
    return QProxyStyle::subControlRect(control, option, part, widget);
  const PlainPlace place = PlainPlaceOf(option->rect, factor_);
  QStyleOptionSlider plain = *bar;
  plain.rect = place.plain;
  const AtPlainSize guard(atPlainSize_);
  return Mapped(place.toZoomed, QProxyStyle::subControlRect(control, &plain, part, widget));
}
