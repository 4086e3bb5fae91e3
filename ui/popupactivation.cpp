// SPDX-License-Identifier: GPL-3.0-or-later
#include "popupactivation.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Drops the focus-out event that a popup causes before the window's QWindow handles it. The filter
// watches the widget too, because its Show and WinIdChange events are the moments to look up the
// handle again. It is the widget's child, so Qt deletes it with the window.
class PopupActivationFilter : public QObject {
 public:
  explicit PopupActivationFilter(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    WatchWindowHandle();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      // The window handle comes with the first show and may be made anew.
      if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) WatchWindowHandle();
      return false;
    }
    return event->type() == QEvent::FocusOut &&
           static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
  }

 private:
  void WatchWindowHandle() {
    QWindow* handle = window_->windowHandle();
    if (!handle || handle == handle_) return;
    handle_ = handle;
    handle->installEventFilter(this);
  }

  QWidget* window_;
  // Becomes null when the handle is destroyed, so a new one is watched even at the same address.
  QPointer<QWindow> handle_;
};

}  // namespace

void QuietenPopupActivation(QWidget* window) { new PopupActivationFilter(window); }
