// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A message to the user in a box over `parent`. On a desktop the box waits for "OK" before the
// caller goes on, as message boxes do there; in the browser, whose page cannot wait inside a
// handler, it stays open over the window while the program goes on.

#include <QMessageBox>
#include <QString>

class QWidget;

void ShowMessage(QWidget& parent, QMessageBox::Icon icon, const QString& title, const QString& text);
