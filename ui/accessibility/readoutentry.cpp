// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/readoutentry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <utility>

ReadoutEntry::ReadoutEntry(QLineEdit& readout, QScrollBar& bar, std::function<QString(int)> shown)
    : readout_(readout), bar_(bar), shown_(std::move(shown)) {
  connect(&readout, &QLineEdit::returnPressed, this, &ReadoutEntry::Apply);
  readout.installEventFilter(this);
}

std::optional<int> TypedWholeNumber(const QString& typed) {
  QString text;
  for (const QChar c : typed.trimmed()) {
    if (c.isDigit())  // in any script: Arabic-Indic, Devanagari, full-width …
      text += QChar(u'0' + c.digitValue());
    else if (c == QChar(0x2212) || c == QChar(0xFF0D))  // the minus sign that the tooltip writes, full-width
      text += u'-';
    else
      text += c;
  }
  text = text.trimmed();
  if (text.endsWith(u'°')) text = text.chopped(1).trimmed();
  bool whole = false;
  int number = QLocale().toInt(text, &whole);
  if (!whole) number = QLocale::c().toInt(text, &whole);
  return whole ? std::optional(number) : std::nullopt;
}

void ReadoutEntry::Apply() {
  const std::optional<int> position = TypedWholeNumber(readout_.text());
  if (position && *position >= bar_.minimum() && *position <= bar_.maximum()) bar_.setValue(*position);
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
