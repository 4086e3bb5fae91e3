// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/restoredwindowfitter.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>

#include "ui/classroom/windowframe.h"

// Brings the window back inside its screen's available area after it leaves the maximised or
// full-screen state. The state change only arms `restoring_`; the first move or resize after it
// queues a fit and starts a timer that refits when the frame margins change. Both routes pass
// through FitLaidOut, which acts only while the size equals `laidOut_`.
QRect FitIntoArea(const QRect& wanted, const QRect& area) {
  const int width = std::min(wanted.width(), area.width());
  const int height = std::min(wanted.height(), area.height());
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
    // Any other state change, minimising included, disarms the flag again.
    restoring_ = static_cast<QWindowStateChangeEvent*>(event)->oldState() & enlarged &&
                 !(window_.windowState() & (enlarged | Qt::WindowMinimized));
  } else if (restoring_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    restoring_ = false;
    // The size and the place may arrive as two events; both are in once these are handled.
    QTimer::singleShot(0, this, &RestoredWindowFitter::FitLaidOut);
    constexpr int FrameChecks = 40, FrameCheckMilliseconds = 50;  // two seconds
    frameChecksLeft_ = FrameChecks;
    frameWatch_.start(FrameCheckMilliseconds, this);
  }
  return false;
}

void RestoredWindowFitter::timerEvent(QTimerEvent* event) {
  if (event->timerId() != frameWatch_.timerId()) return QObject::timerEvent(event);
  // Maximised, minimised or full screen again: there is no restored place left to correct.
  if (window_.windowState() != Qt::WindowNoState) {
    frameWatch_.stop();
    return;
  }
  // The last of the 40 checks still compares the frame below before the watch ends.
  if (--frameChecksLeft_ <= 0) frameWatch_.stop();
  if (WindowFrame(window_) != frame_) FitLaidOut();
}

// A size that the user or the program chose stands.
void RestoredWindowFitter::FitLaidOut() {
  if (window_.size() == laidOut_) Fit();
}

void RestoredWindowFitter::Fit() {
  // Stored even when nothing has to move, since timerEvent compares later frames with it.
  frame_ = WindowFrame(window_);
  const QRect outer = window_.geometry().marginsAdded(frame_);
  const QRect fitted = FitIntoArea(outer, window_.screen()->availableGeometry());
  if (fitted == outer) return;
  // setGeometry() takes the area without the frame, so the margins added for fitting come off
  // again.
  window_.setGeometry(fitted.marginsRemoved(frame_));
  // Without this a shrunken window would no longer count as laid out, and later fits would skip
  // it.
  laidOut_ = window_.size();
}
