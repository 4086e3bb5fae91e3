// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/message.h"

// Shows a critical box for the critical icon and a warning box for any other.
void ShowMessage(QWidget& parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  if (icon == QMessageBox::Critical)
    QMessageBox::critical(&parent, title, text);
  else
    QMessageBox::warning(&parent, title, text);
}
