// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader learns of a scroll bar that sets a model parameter: its value in the words
// of its readout ("0,62", "179 Grad"), on focus and at every step.
//
// Orca 43 speaks a scroll bar's or a slider's value as the raw number with a decimal point
// ("0.61"), and Qt 6.4 passes on neither a value text nor object attributes. A spin box, though,
// Orca presents by its text, at focus and at each value change: so the bar shows itself as a spin
// box whose text is the readout. Its numeric value stays the readout's number, for tools that
// read or set it. The name and description are the bar's own.
//
// Orca 48 keeps the text of an object that is not editable for two seconds and speaks a step
// within them with the text of the one before. A spin box's text is editable, Qt's own as well:
// with Qt 6.8, which Orca 48 comes with, the bar says so too.

#include <QAccessibleWidget>
#include <QString>

#include <functional>

class QScrollBar;

class ReadoutBarInterface : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface {
 public:
  // The readout text of a bar position, as the readout box shows it: "0,62", "179°", "45".
  using Readout = std::function<QString(int position)>;

  // `unit` is spoken after the number ("Grad"; a degree sign of the readout gives way to it),
  // or empty.
  ReadoutBarInterface(QScrollBar* bar, Readout readout, QString unit);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text kind) const override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessible::State state() const override;
#endif

  // The text a screen reader speaks for a bar position: "0,62", "179 Grad".
  QString Spoken(int position) const;

  // Value: the number that the readout shows.
  QVariant currentValue() const override;
  QVariant minimumValue() const override;
  QVariant maximumValue() const override;
  QVariant minimumStepSize() const override;
  // Takes the position whose readout comes nearest to the value asked for.
  void setCurrentValue(const QVariant& value) override;

  // Text: the spoken readout, read-only, without caret or selection.
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  QScrollBar* Bar() const;
  double Shown(int position) const;

  Readout readout_;
  QString unit_;
};
