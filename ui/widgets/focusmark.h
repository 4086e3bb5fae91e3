// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

// A ring that a classroom projector shows clearly, laid over the control that has the keyboard
// focus: yellow outside for the dark panels, black inside for the light faces of the controls.
// It lies within the control's own rectangle, so it covers nothing around it, and it is hidden
// while no control of the window has the focus. Its widths grow with the zoom.
class FocusMark : public QWidget {
  Q_OBJECT
 public:
  explicit FocusMark(QWidget* window);

  static constexpr int OuterWidth = 2;  // yellow, in pixels at 100 %
  static constexpr int InnerWidth = 1;  // black, in pixels at 100 %

  // The content shows `factor` times its 100 % size.
  void SetScale(double factor);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow(QWidget* focused);

  QWidget* const window_;
  QPointer<QWidget> control_;  // the control that the ring lies on
  int outerWidth_ = OuterWidth;
  int innerWidth_ = InnerWidth;
};
