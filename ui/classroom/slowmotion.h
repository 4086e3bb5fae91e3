// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Slow motion: the orbit timer ticks four times less often, and every tick takes the same step,
// so the chart and the scene at any tick are those of normal speed. Off at start unless it was on
// when the program last ended, as `remembered` keeps it (nothing is kept without). While it is on,
// a line of white text says so, at a place given at 100 % that grows with the zoom.

#include <QLabel>
#include <QRect>

class QTimer;
class RememberedChoices;

class SlowMotionSign : public QLabel {
 public:
  // `place` in `parent` at 100 %; hidden until shown.
  SlowMotionSign(QWidget& parent, QRect place);
  void SetScale(double factor);

 private:
  QRect place_;
};

class SlowMotion {
 public:
  static constexpr int Slowdown = 4;

  // The timer's interval now is its normal one.
  explicit SlowMotion(QTimer& orbitTimer, RememberedChoices* remembered = nullptr, QWidget* sign = nullptr);

  bool On() const { return on_; }
  void SetOn(bool on);
  void RestoreRemembered();

 private:
  void Apply();

  QTimer& timer_;
  RememberedChoices* const remembered_;
  QWidget* const sign_;
  const int normalInterval_;
  bool on_ = false;
};
