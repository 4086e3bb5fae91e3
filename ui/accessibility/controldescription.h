// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window tells its helpers about one of its controls: the words that screen readers and
// tooltips say of it, and the part it plays. The window keeps one list of these.

#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QWidget;

enum class ControlRole {
  Button,        // a push button of its own place
  PairedButton,  // shares its place with `partner`; one of the two is shown
  ScrollBar,     // sets a value that its readout `partner` shows
  Readout,       // a box that shows a value
  RadioButton,
  Picture,  // the scene, the chart, the information page's picture
  Panel,
};

struct ControlDescription {
  QWidget* widget = nullptr;
  ControlRole role = ControlRole::Button;
  QString name = {};         // for screen readers; empty where its caption says it
  QString description = {};  // for screen readers; empty where the tooltip says it
  QString toolTip = {};
  QWidget* partner = nullptr;
  // Scroll bars: a position as the readout shows it ("179°" for −1), and the unit that a screen
  // reader speaks after the number ("Grad").
  std::function<QString(int position)> readout = {};
  QString unit = {};
  // Pictures that can take the focus: what they show now, in words.
  std::function<QString()> describe = {};
  // The labels beside it that say for sighted users what it is for; a label may caption more
  // than one control.
  std::vector<QLabel*> captions = {};
};

using ControlTable = std::vector<ControlDescription>;

// Sets every control's screen-reader name and description and tooltip; scroll bars
// tell screen readers their value as their readout shows it, described pictures what they
// show, and captions which controls they label.
void DescribeControls(const ControlTable& controls);
