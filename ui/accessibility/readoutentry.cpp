// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/readoutentry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <utility>

ReadoutEntry::ReadoutEntry(QLineEdit& readout, QScrollBar& bar, std::function<QString(int)> shown)
    : readout_(readout), bar_(bar), shown_(std::move(shown)) {
  connect(&readout, &QLineEdit::returnPressed, this, &ReadoutEntry::Apply);
  readout.installEventFilter(this);
}

void ReadoutEntry::Apply() {
  QString text = readout_.text().trimmed();
  text.replace(QChar(0x2212), u'-');  // the minus sign that the tooltip writes
  bool whole = false;
  const int position = text.toInt(&whole);
  if (whole && position >= bar_.minimum() && position <= bar_.maximum()) bar_.setValue(position);
  ShowBarValue();
}

void ReadoutEntry::ShowBarValue() {
  const QString shown = shown_(bar_.value());
  if (readout_.text() != shown) readout_.setText(shown);
  readout_.setCursorPosition(0);
}

bool ReadoutEntry::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    ShowBarValue();
  } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
             readout_.text() != shown_(bar_.value())) {
    ShowBarValue();
    return true;
  }
  return false;
}
