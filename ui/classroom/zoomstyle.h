// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

#include "ui/widgets/zoomedlength.h"

// The application's style with its scroll bars and radio buttons enlarged by a zoom factor: they
// are drawn as at 100 %, scaled as a whole, so that their arrows, edges and circles grow with the
// text around them; the selected radio button shows a solid dot. At a factor of 1 every call goes
// to the application's style unchanged.
class ZoomStyle : public QProxyStyle {
 public:
  ZoomStyle();

  void SetFactor(double factor) { factor_ = factor; }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;

 private:
  bool Scaling() const { return factor_ != 1 && !atPlainSize_; }

  double factor_ = 1;
  // While the application's style works on an option at its 100 % size: its own calls back
  // through this style must not be scaled again.
  mutable bool atPlainSize_ = false;
};
