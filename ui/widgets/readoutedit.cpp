// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/readoutedit.h"

#include <QPainter>

ReadoutEdit::ReadoutEdit(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, Qt::black);
  setPalette(colours);
  setAutoFillBackground(true);
  // The frame, and the pixel of room inside it left and right.
  setTextMargins(2, 1, 2, 1);
}

void ReadoutEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 0));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
