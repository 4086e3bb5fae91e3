// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A readout that takes typing and never shows a value that is not in effect: Return applies a
// whole number within the scroll bar's range by moving the bar there, so that the bar's own
// handler runs; any other text, Escape or leaving the box shows the bar's value again.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The whole number typed, as the user's locale writes it or plainly, in the digits of any script,
// with a minus sign or hyphen and a degree sign after it if so wished ("-30", "−30°", "٣٠", "３０").
std::optional<int> TypedWholeNumber(const QString& typed);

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
