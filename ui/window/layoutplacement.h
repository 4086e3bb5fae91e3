// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting a Qt widget where its row of the window's table lays it out; header-only, so that the
// yardstick program places its plain widgets the way the window does.

#include <QString>
#include <QWidget>
#include <string_view>

#include "ui/window/windowlayout.h"

// A text of the table (UTF-8) as Qt takes it.
inline QString LayoutText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// At its place in its parent; a label at its top left corner, sized to its text, which it must have.
inline void PlaceAsLaidOut(QWidget& control, const LaidOutControl& laid) {
  const ControlPlace& place = laid.place;
  if (laid.kind == ControlKind::Label) {
    control.adjustSize();
    control.move(place.left, place.top);
  } else {
    control.setGeometry(place.left, place.top, place.width, place.height);
  }
}
