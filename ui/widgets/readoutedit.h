// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

// A readout: black text on white in a black frame one pixel wide, with a pixel of room inside it
// on the left and the right. Drawn through its palette and a frame of its own: a style sheet
// would draw the same, but costs the whole window a style-sheet pass at start.
class ReadoutEdit : public QLineEdit {
 public:
  explicit ReadoutEdit(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
