// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>
#include <memory>

#include "ui/platform/displaycheck.h"
#include "ui/platform/linuxlook.h"
#include "ui/platform/runstatistics.h"
#include "ui/platform/windowshowing.h"
#include "ui/widgets/pictureview.h"
#include "ui/window/tform1.h"

int main(int argc, char* argv[]) {
  DisplayCheck display(argc, argv);
  if (!display.Problem().empty()) {
    std::fprintf(stderr, "%s\n", display.Problem().c_str());
    return 1;
  }
  // The scene changes in a few small boxes a hundred times a second. Sent over the X connection
  // these cost half the CPU time that shared-memory images do, whose hand-over needs extra
  // system calls and thread wake-ups each time.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication application(argc, argv);
  display.Release();
  TakeLinuxLook();
  // Where the zoom and full-screen state are remembered.
  QCoreApplication::setOrganizationName(QStringLiteral("Binaerpulsar"));
  QCoreApplication::setApplicationName(QStringLiteral("Binaerpulsar"));
  // Qt's own texts (context menus, message box buttons) in German, like every other text.
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.binaerpulsar.Binaerpulsar"));
  // Title bars and task bars show the small sizes; desktops take larger ones from the installed
  // icon theme through the desktop file, so these need not be decoded and sent at every start.
  // Read as PNG by name: a file of unnamed format has Qt load every image plugin to find its reader.
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64})
    icon.addPixmap(QPixmap(QStringLiteral(":/assets/icons/%1x%1.png").arg(size), "PNG"));
  QApplication::setWindowIcon(icon);
  TForm1 form;
  std::unique_ptr<RunStatistics> statistics;
  if (RunStatistics::Wanted()) {
    statistics = std::make_unique<RunStatistics>(
        *form.Panel1, [&form] { return static_cast<long>(form.Chart().Measurements().Rows().size()); });
    QObject::connect(&form, &TForm1::OrbitTickDrawn, statistics.get(), &RunStatistics::CountTick);
  }
  ShowMainWindow(form);
  return application.exec();
}
