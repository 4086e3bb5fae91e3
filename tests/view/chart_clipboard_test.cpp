// SPDX-License-Identifier: GPL-3.0-or-later
// The chart on the real X11 clipboard: a private Xvfb, the program's copy, and xclip as the
// other program that pastes it or holds the clipboard.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <string>

#include "sim/orbit.h"
#include "view/chart.h"

namespace {

// Xvfb on a display number it picks itself (-displayfd), stopped with the object.
class XServer {
 public:
  XServer() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(pipeFds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(pipeFds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeFds[1]);
    // The server writes the number and then the newline; closing early would make it fail.
    std::string number;
    pollfd ready{pipeFds[0], POLLIN, 0};
    for (char c; pid_ > 0 && poll(&ready, 1, 20000) == 1 && read(pipeFds[0], &c, 1) == 1;) {
      if (c == '\n') {
        display_ = ":" + number;
        break;
      }
      number += c;
    }
    close(pipeFds[0]);
  }
  ~XServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Runs xclip while this program goes on serving its event loop, as it must while xclip reads
// the clipboard from it.
QByteArray RunXclipServing(const QStringList& arguments) {
  QProcess xclip;
  QEventLoop loop;
  QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  xclip.start(QStringLiteral("xclip"), arguments);
  loop.exec();
  if (xclip.state() != QProcess::NotRunning) {
    xclip.kill();
    xclip.waitForFinished();
    ADD_FAILURE() << "xclip " << arguments.join(' ').toStdString() << " did not finish";
  }
  return xclip.readAllStandardOutput();
}

// The same without serving anything: no event of this program is handled meanwhile. Should
// xclip ask this program, it gets no answer and is stopped after `milliseconds`.
QByteArray RunXclipBlocking(const QStringList& arguments, int milliseconds) {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), arguments);
  if (!xclip.waitForFinished(milliseconds)) {
    xclip.kill();
    xclip.waitForFinished();
    return {};
  }
  return xclip.readAllStandardOutput();
}

QStringList ReadClipboard(const char* target) { return {"-selection", "clipboard", "-t", target, "-o"}; }

class SystemClipboard : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new XServer;
    if (server->Display().empty()) return;
    qputenv("DISPLAY", server->Display().c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    application = new QGuiApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete application;
    delete server;
  }

  void SetUp() override {
    ASSERT_NE(application, nullptr) << "Xvfb did not start (package xvfb)";
    // A chart with curves in both colours.
    SimulationState state;
    InitSimulation(state, 62, -1);
    SetInclinationDegrees(state, 45);
    for (int tick = 0; tick < 300; ++tick) {
      state.ChartPenColor = tick < 150 ? TraceBlack : TraceBlue;
      OrbitTick(state);
      PlotVelocitySegment(state, chart);
    }
    drawn = chart.copy();
  }

  static inline int argc = 1;
  static inline char name[] = "chart_clipboard_test";
  static inline char* argv[] = {name, nullptr};
  static inline XServer* server = nullptr;
  static inline QGuiApplication* application = nullptr;
  QImage chart = LoadChartPicture();
  QImage drawn;
};

TEST_F(SystemClipboard, AnotherProgramPastesTheChartAsPngOrBmp) {
  ASSERT_NO_THROW(CopyChartToClipboard(chart));

  const QByteArray targets = RunXclipServing(ReadClipboard("TARGETS"));
  EXPECT_TRUE(targets.contains("image/png")) << targets.toStdString();
  EXPECT_TRUE(targets.contains("image/bmp")) << targets.toStdString();
  for (const char* target : {"image/png", "image/bmp"}) {
    const QImage pasted = QImage::fromData(RunXclipServing(ReadClipboard(target)));
    EXPECT_EQ(pasted.convertToFormat(QImage::Format_RGB32), drawn) << target;
  }
  EXPECT_EQ(chart, drawn);
}

// On X11 a claim of the clipboard is refused when another program has claimed it after the last
// event this program saw, the time its claim carries. xclip claims it while this program
// handles no events, then the program copies.
TEST_F(SystemClipboard, FailsWhenAnotherProgramTookTheClipboardLater) {
  ASSERT_NO_THROW(CopyChartToClipboard(chart));
  QThread::msleep(20);  // the server's clock counts milliseconds

  QProcess holder;
  holder.setReadChannel(QProcess::StandardError);
  holder.start(QStringLiteral("xclip"), {"-quiet", "-selection", "clipboard", "-i"});
  holder.write("fremd");
  holder.closeWriteChannel();
  // It says so once it has claimed the clipboard.
  while (!holder.canReadLine() && holder.waitForReadyRead(20000)) {
  }
  ASSERT_TRUE(holder.readLine().startsWith("Waiting for selection requests"));
  QElapsedTimer waited;
  waited.start();
  QByteArray held;
  while (held != "fremd" && waited.elapsed() < 20000)
    held = RunXclipBlocking(ReadClipboard("UTF8_STRING"), 1000);
  ASSERT_EQ(held, "fremd") << "xclip did not take the clipboard";

  try {
    CopyChartToClipboard(chart);
    ADD_FAILURE() << "no ClipboardError";
  } catch (const ClipboardError& error) {
    EXPECT_STREQ(error.what(), "Zwischenablage kann nicht geöffnet werden");
  }
  EXPECT_EQ(RunXclipBlocking(ReadClipboard("UTF8_STRING"), 20000), "fremd") << "the clipboard changed";
  EXPECT_EQ(chart, drawn);

  holder.kill();
  holder.waitForFinished();
}

}  // namespace
