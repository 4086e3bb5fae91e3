// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/firstactivation.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

// Watches a window, and its platform window once shown, through event filters and runs the handler
// at whichever comes first, activation or exposure; Run then removes both filters.
FirstActivation::FirstActivation(QWidget& window, std::function<void()> handler)
    : QObject(&window), window_(window), handler_(std::move(handler)) {
  window.installEventFilter(this);
}

bool FirstActivation::eventFilter(QObject* watched, QEvent* event) {
  if (done_) return false;
  if (watched == &window_) {
    // The platform window exists from the first show on; its expose comes before any paint.
    if (event->type() == QEvent::Show && window_.windowHandle())
      window_.windowHandle()->installEventFilter(this);
    else if (event->type() == QEvent::WindowActivate)
      Run();
  } else if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
    Run();
  }
  return false;
}

void FirstActivation::Run() {
  // Set before the handler runs, so that an activation or expose which the handler itself causes
  // cannot run it again.
  done_ = true;
  window_.removeEventFilter(this);
  if (QWindow* handle = window_.windowHandle()) handle->removeEventFilter(this);
  handler_();
}
