// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/popupactivation.h"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

class PopupActivationFilter : public QObject {
 public:
  explicit PopupActivationFilter(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    WatchWindowHandle();
    // Back from another program, the window is activated anew, and Orca must hear it.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state != Qt::ApplicationActive) popupOpen_ = false;
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      // The window handle comes with the first show and may be made anew.
      if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) WatchWindowHandle();
      return false;
    }
    if (event->type() == QEvent::FocusOut) {
      popupOpen_ = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
      return popupOpen_;
    }
    if (event->type() == QEvent::FocusIn && popupOpen_) {
      // Back from the popup: the window never stopped being the active one. Tab into the window
      // still moves the focus as Qt does it.
      popupOpen_ = false;
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) return false;
      // Dropped with the event: telling screen readers where the keyboard is again. Else Orca,
      // last at a command of the menu, says nothing of the control that Escape went back to.
      if (QWidget* control = window_->focusWidget()) {
        QAccessibleEvent focused(control, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
      }
      return true;
    }
    return false;
  }

 private:
  void WatchWindowHandle() {
    QWindow* handle = window_->windowHandle();
    if (!handle || handle == handle_) return;
    handle_ = handle;
    handle->installEventFilter(this);
  }

  QWidget* window_;
  QPointer<QWindow> handle_;
  bool popupOpen_ = false;  // the window lost the keyboard to a popup
};

}  // namespace

void QuietenPopupActivation(QWidget* window) { new PopupActivationFilter(window); }
