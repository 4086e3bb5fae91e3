// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gives the window the keyboard back whenever the last of its dialogs closes. Openbox activates
// no window when the question whether to replace a file and the file dialog close one after the
// other, and the keyboard stays dead until a click. The window keeps its focus widget meanwhile,
// so activating it puts the focus back where it was.

#include <QObject>
#include <QPointer>
#include <QWidget>

class DialogFocusReturn : public QObject {
 public:
  // Watches the dialogs of the whole application.
  explicit DialogFocusReturn(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
};
