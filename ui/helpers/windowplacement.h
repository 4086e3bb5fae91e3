// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the main window goes when it is not maximised.

#include <QObject>
#include <QRect>

class QWidget;

// The window's place and size when not maximised: left 81, top 270, 1210 × 1313.
inline constexpr QRect RestoredWindowBounds(81, 270, 1210, 1313);

// `wanted` as it is where `area` (a screen's available area) holds it; otherwise shrunk to the
// area's size where it is larger and moved the least that brings it inside.
QRect FitIntoArea(const QRect& wanted, const QRect& area);

// Fits the window, its frame included, into its screen's available area when it comes back from
// maximised or full screen: the platform restores it at its place and size of before, which the
// screen need not hold. Only the size laid out when the window was made is fitted: a size that the
// user or the program chose later stands.
class RestoredWindowFitter : public QObject {
 public:
  // Takes the window's present size as the laid-out one.
  explicit RestoredWindowFitter(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fit();

  QWidget& window_;
  QSize laidOut_;
  bool restoring_ = false;
};
