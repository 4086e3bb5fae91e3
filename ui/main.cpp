#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

// Without a display the platform plugin would abort with a page of messages and a core dump.
static bool HasDisplay() {
  return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs("binaerpulsar: Kein Bildschirm gefunden (DISPLAY ist nicht gesetzt).\n", stderr);
    return 1;
  }
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Binär-Pulsar PSR 1913+16"));
  window.showMaximized();
  return application.exec();
}
