// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Slow motion: the orbit timer ticks four times less often, and every tick takes the same step,
// so the chart and the scene at any tick are those of normal speed. Off at start unless the
// application's settings remember it on (kept like the zoom, when the application has an
// organisation name).

class QTimer;

class SlowMotion {
 public:
  static constexpr int Slowdown = 4;

  // The timer's interval now is its normal one.
  explicit SlowMotion(QTimer& orbitTimer);

  bool On() const { return on_; }
  void SetOn(bool on);
  void RestoreRemembered();

 private:
  void Apply();

  QTimer& timer_;
  const int normalInterval_;
  bool on_ = false;
};
