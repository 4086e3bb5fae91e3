// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Calls a handler once: when the window is first activated, or when it is first shown and exposed
// if that comes earlier. Without a window manager, or with focus-stealing prevention, the
// activation comes late or never; the handler must still run before the window's first paint, so
// that the first picture on screen is the start-up picture and not the scene as it was built.

#include <QObject>

#include <functional>

class QWidget;

class FirstActivation : public QObject {
 public:
  FirstActivation(QWidget& window, std::function<void()> handler);

  bool Done() const { return done_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Run();

  QWidget& window_;
  std::function<void()> handler_;
  bool done_ = false;
};
