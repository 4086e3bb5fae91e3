// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/message.h"

// A page's program cannot wait in a nested event loop: the box is opened and goes when closed.
void ShowMessage(QWidget& parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, &parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}
