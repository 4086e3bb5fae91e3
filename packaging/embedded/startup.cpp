// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows build and the browser's look as on Linux: the faces of the layout travel inside the
// program (a school's Windows and a browser have other fonts, and Wine maps the missing ones to a serif
// face), and Qt's Fusion style draws the controls in its own colours instead of the system's.
#include <QApplication>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>

namespace {

void LookAsOnLinux() {
  QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")});
  while (fonts.hasNext()) QFontDatabase::addApplicationFont(fonts.next());
  // What Linux desktops without settings of their own give menus, dialogs and tooltips.
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
  QApplication::setStyle(fusion);
  QApplication::setPalette(fusion->standardPalette());
}

}  // namespace

// Run inside QApplication's constructor, before the window is made.
Q_COREAPP_STARTUP_FUNCTION(LookAsOnLinux)
