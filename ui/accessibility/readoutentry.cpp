// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/readoutentry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <cmath>
#include <utility>

// Ties a text box to a scroll bar, with the bar holding the value. Return runs Apply, which looks
// for the position whose readout is the number typed and moves the bar there. Apply, loss of focus
// and Escape all end in ShowBarValue, which writes the bar's readout back over whatever was typed.
ReadoutEntry::ReadoutEntry(QLineEdit& readout, QScrollBar& bar, std::function<QString(int)> shown)
    : readout_(readout), bar_(bar), shown_(std::move(shown)) {
  connect(&readout, &QLineEdit::returnPressed, this, &ReadoutEntry::Apply);
  readout.installEventFilter(this);
}

std::optional<double> TypedNumber(const QString& typed) {
  QString text;
  for (const QChar c : typed.trimmed()) {
    if (c.isDigit())  // in any script: Arabic-Indic, Devanagari, full-width …
      text += QChar(u'0' + c.digitValue());
    else if (c == QChar(0x2212) || c == QChar(0xFF0D))  // the minus sign that the tooltip writes, full-width
      text += u'-';
    else if (c == u',' || c == QChar(0x066B) || c == QChar(0xFF0C) || c == QChar(0xFF0E))
      text += u'.';
    else
      text += c;
  }
  text = text.trimmed();
  if (text.endsWith(u'°')) text = text.chopped(1).trimmed();
  static const QRegularExpression number(QStringLiteral("^-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
  if (!number.match(text).hasMatch()) return std::nullopt;
  return text.toDouble();
}

void ReadoutEntry::Apply() {
  if (const std::optional<double> typed = TypedNumber(readout_.text())) {
    // The position whose readout shows that number; the bar's ends are at most a few hundred apart.
    for (int position = bar_.minimum(); position <= bar_.maximum(); ++position) {
      const std::optional<double> shown = TypedNumber(shown_(position));
      // Compares numbers, not texts, so "0,450" finds "0,45". A number between two readouts
      // matches none and leaves the bar alone.
      if (shown && std::abs(*shown - *typed) < 1e-9) {
        bar_.setValue(position);
        break;
      }
    }
  }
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
    // Escape is used up only when there is typing to discard; otherwise it goes on to whoever
    // handles it next.
    ShowBarValue();
    return true;
  }
  return false;
}
