// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A readout that takes typing and never shows a value that is not in effect: Return applies a
// whole number within the scroll bar's range by moving the bar there, so that the bar's own
// handler runs; any other text, Escape or leaving the box shows the bar's value again.

#include <QObject>
#include <functional>

class QLineEdit;
class QScrollBar;

class ReadoutEntry : public QObject {
 public:
  // `shown`: a position as the readout shows it.
  ReadoutEntry(QLineEdit& readout, QScrollBar& bar, std::function<QString(int position)> shown);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();
  void ShowBarValue();

  QLineEdit& readout_;
  QScrollBar& bar_;
  std::function<QString(int)> shown_;
};
