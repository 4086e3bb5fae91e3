// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading values off the chart: while the pointer is over the chart picture, a thin crosshair and
// a small label beside it give the time since the run's start in hours and the velocity towards
// the observer in km/s there. From the keyboard, a cursor steps along the last curve drawn and
// the chart's accessible description tells the reading. Both are drawn on a layer over the chart
// widget and never into the chart picture; with the pointer away and no cursor, nothing shows.

#include <QObject>
#include <QPoint>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "sim/realunits.h"

class VelocityChart;
class QWidget;

class ChartReadout : public QObject {
  Q_OBJECT

 public:
  // `view` shows the 488 × 408 picture of `chart` at its top left, `SetScale` times enlarged;
  // `decimalSeparator` is the user's.
  ChartReadout(QWidget& view, const SimulationState& state, const VelocityChart& chart,
               std::function<std::string()> decimalSeparator);
  ~ChartReadout() override;
  ChartReadout(const ChartReadout&) = delete;
  ChartReadout& operator=(const ChartReadout&) = delete;

  void SetScale(double scale);

  // The keyboard cursor one point back or on along the last curve; the first step goes to its
  // last point or its first.
  void StepBack() { Step(-1); }
  void StepOn() { Step(+1); }
  // The cursor to the previous or the next highest or lowest point of the last curve, where its
  // velocity turns; the first jump goes to its last such point or its first.
  void PreviousExtreme() { JumpToExtreme(-1); }
  void NextExtreme() { JumpToExtreme(+1); }
  // The curves are gone: so is the cursor.
  void Forget();

  // What the label says; empty while nothing shows.
  QString Text() const { return text_; }
  // The chart-picture pixel at the crosshair's centre, while it shows.
  std::optional<QPoint> Pixel() const;

 signals:
  // The reading changed; an empty text when the readout went away.
  void ReadoutChanged(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Layer;

  void Step(int direction);
  void JumpToExtreme(int direction);
  void ShowRow(std::size_t row);
  void Show(QPoint pixel, const ChartReading& reading, bool fromKeyboard);
  void Hide();

  QWidget& view_;
  const SimulationState& state_;
  const VelocityChart& chart_;
  std::function<std::string()> decimalSeparator_;
  QString chartDescription_;  // the chart's own, given back when the keyboard cursor goes
  Layer* layer_;
  double scale_ = 1;
  QPoint pixel_;
  std::optional<std::size_t> cursor_;  // the keyboard cursor's row in the log
  QString text_;
};
