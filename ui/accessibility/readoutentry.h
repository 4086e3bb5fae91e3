// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A readout that takes typing and never shows a value that is not in effect: Return applies a
// number that the readout shows for a position of its scroll bar, in the readout's own scale
// ("0,45" for the eccentricity, "90" or "90°" for the periastron angle), by moving the bar there, so
// that the bar's own handler runs; any other text, Escape or leaving the box shows the bar's value
// again.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The number typed, in the digits of any script, with a minus sign or hyphen, a decimal comma,
// point or the Arabic decimal separator, and a degree sign after it if so wished ("-30", "−30°",
// "٣٠", "３０", "0,45", "0.45", "٠٫٤٥"); no digit grouping.
std::optional<double> TypedNumber(const QString& typed);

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
