// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the main window goes when it is not maximised.

#include <QBasicTimer>
#include <QMargins>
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
//
// A window manager tells the frame's size only after it has placed the window, and with no event
// that Qt passes on; for a short while after the restore the frame is looked at again, and the
// window fitted again when it has changed.
class RestoredWindowFitter : public QObject {
 public:
  // Takes the window's present size as the laid-out one.
  explicit RestoredWindowFitter(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void FitLaidOut();
  void Fit();

  QWidget& window_;
  QSize laidOut_;
  bool restoring_ = false;
  QBasicTimer frameWatch_;
  int frameChecksLeft_ = 0;
  QMargins frame_;  // as the last fit saw it
};
