// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/outlinebox.h"

#include <QPainter>

// Draws a cosmetic outline just inside the widget's edge and lets mouse events through to whatever
// lies beneath.
OutlineBox::OutlineBox(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OutlineBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(colour_, 0));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
