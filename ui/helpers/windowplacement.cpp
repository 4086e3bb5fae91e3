// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowplacement.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>

// Shrinks and shifts a rectangle into an area, and uses that to fit a window once it leaves the
// maximised or full-screen state. An event filter notes such a state change, waits for the first
// move or resize after it and queues the fit for the event loop. A fit that changes the geometry
// also updates the remembered size, so the next restore is still recognised.
QRect FitIntoArea(const QRect& wanted, const QRect& area) {
  const int width = std::min(wanted.width(), area.width());
  const int height = std::min(wanted.height(), area.height());
  // The width is already limited, so the upper bound never falls below the lower one, as clamp
  // requires. In an area from 0 to 1920, a width of 1210 wanted at 900 moves to 710.
  const int left = std::clamp(wanted.left(), area.left(), area.left() + area.width() - width);
  const int top = std::clamp(wanted.top(), area.top(), area.top() + area.height() - height);
  return {left, top, width, height};
}

RestoredWindowFitter::RestoredWindowFitter(QWidget& window)
    : QObject(&window), window_(window), laidOut_(window.size()) {
  window.installEventFilter(this);
}

bool RestoredWindowFitter::eventFilter(QObject*, QEvent* event) {
  const Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
  if (event->type() == QEvent::WindowStateChange) {
    restoring_ = static_cast<QWindowStateChangeEvent*>(event)->oldState() & enlarged &&
                 !(window_.windowState() & (enlarged | Qt::WindowMinimized));
  } else if (restoring_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    restoring_ = false;
    // The size and the place may arrive as two events; both are in once these are handled. A
    // size that the user or the program chose stands.
    QTimer::singleShot(0, this, [this] {
      if (window_.size() == laidOut_) Fit();
    });
  }
  return false;
}

void RestoredWindowFitter::Fit() {
  const QRect outer = window_.frameGeometry(), client = window_.geometry();
  const QRect fitted = FitIntoArea(outer, window_.screen()->availableGeometry());
  if (fitted == outer) return;
  const QMargins frame(client.left() - outer.left(), client.top() - outer.top(),
                       outer.right() - client.right(), outer.bottom() - client.bottom());
  // setGeometry takes the client area, so the frame comes off the fitted outer rectangle first.
  window_.setGeometry(fitted.marginsRemoved(frame));
  laidOut_ = window_.size();
}
