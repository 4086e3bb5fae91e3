// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows build and the browser's: the faces come from the program's resources.
#include <QApplication>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>

#include "ui/platform/linuxlook.h"

void TakeLinuxLook() {
  QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")});
  while (fonts.hasNext()) QFontDatabase::addApplicationFont(fonts.next());
  QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
  QApplication::setStyle(fusion);
  QApplication::setPalette(fusion->standardPalette());
  // After the style: a new style hands the platform's class fonts back (Windows' tooltip face, which
  // Wine maps to a serif), and only setting the default font afterwards replaces those for every class.
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}
