// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/decimalseparator.h"

#include <QLocale>

// A page has no environment of its own: Qt takes the system locale from the browser's language.
std::string EnvironmentDecimalSeparator() {
  const QString separator = QLocale::system().decimalPoint();
  return separator.isEmpty() ? "." : separator.toStdString();
}
