// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/displaycheck.h"

#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string Quoted(std::string_view name) { return "„" + std::string(name) + "“"; }

// libxcb writes an X server's refusal (missing authorisation) straight to standard error in
// English. While it connects, standard error goes into a pipe, and what arrived there tells a
// refusal from a display that cannot be reached.
class CapturedStandardError {
 public:
  CapturedStandardError() {
    // Without a pipe nothing is redirected: saved_ stays negative, and Restore then does nothing.
    if (pipe2(pipe_, O_CLOEXEC) != 0) return;
    saved_ = dup(STDERR_FILENO);
    dup2(pipe_[1], STDERR_FILENO);
  }
  ~CapturedStandardError() { Restore(); }
  CapturedStandardError(const CapturedStandardError&) = delete;
  CapturedStandardError& operator=(const CapturedStandardError&) = delete;

  // Puts standard error back and tells whether anything was written meanwhile.
  bool Restore() {
    // Also covers the destructor's call after an explicit Restore, which has already set saved_ to
    // -1.
    if (saved_ < 0) return false;
    dup2(saved_, STDERR_FILENO);
    close(std::exchange(saved_, -1));
    // With standard error put back and this end closed, the process holds no writing end any more.
    // The read below then returns 0 when nothing was written, instead of waiting for ever.
    close(pipe_[1]);
    char text[256];
    const bool written = read(pipe_[0], text, sizeof text) > 0;
    close(pipe_[0]);
    return written;
  }

 private:
  int pipe_[2] = {-1, -1};
  int saved_ = -1;
};

}  // namespace

std::string DisplayCheck::X11Problem(const char* display) {
  if (!display) return "DISPLAY ist nicht gesetzt";
  if (!*display) return "DISPLAY ist leer";
  CapturedStandardError captured;
  // xcb_connect returns a connection object even on failure, so errors are asked for separately
  // and the object is kept for Release to free.
  x11_ = xcb_connect(display, nullptr);
  const int error = xcb_connection_has_error(x11_);
  // Comes before the returns below, because it both restores standard error and yields the answer
  // that tells a refusal apart.
  const bool refused = captured.Restore();
  const std::string name = Quoted(display);
  if (error == 0) return {};
  // These two errors have codes of their own. The remaining ones are told apart only by whether
  // libxcb wrote something while connecting.
  if (error == XCB_CONN_CLOSED_PARSE_ERR) return "DISPLAY " + name + " ist keine Bildschirmangabe";
  if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
    return "der X-Bildschirm " + name + " hat diesen Teilbildschirm nicht";
  if (refused) return "der X-Bildschirm " + name + " verweigert den Zugang";
  return "keine Verbindung zum X-Bildschirm " + name + ": kein Server da oder Rechner nicht erreichbar";
}

std::string DisplayCheck::WaylandProblem() {
  const char* variable = std::getenv("WAYLAND_DISPLAY");
  // This name is only for the message; the connection call gets null and finds the display itself.
  const std::string name = variable && *variable ? variable : "wayland-0";
  wayland_ = wl_display_connect(nullptr);
  if (!wayland_) return "keine Verbindung zum Wayland-Bildschirm " + Quoted(name);
  return {};
}

namespace {

// The value of one of Qt's options, "-name value" or "--name value", or null. Qt takes the last.
const char* QtOption(int argc, const char* const* argv, std::string_view name) {
  const char* value = nullptr;
  // Stops before the last argument, which has no value after it.
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view argument = argv[i];
    // Makes "--platform" into "-platform", so that one comparison serves both spellings.
    if (argument.starts_with("--")) argument.remove_prefix(1);
    // Stepping over the value keeps it from being read as an option. The loop goes on, so
    // "-platform xcb -platform wayland" gives "wayland".
    if (argument.starts_with('-') && argument.substr(1) == name) value = argv[++i];
  }
  return value;
}

// A list separated by ';' whose entries may carry ':options'.
std::vector<std::string> PlatformsTried(int argc, const char* const* argv) {
  // The sources follow in rising order of precedence, each overwriting the one before; an empty
  // variable or option counts as not given.
  std::string names = "xcb";
  if (const char* session = std::getenv("XDG_SESSION_TYPE")) {
    if (std::string_view(session) == "wayland") names = "wayland";
  }
  if (const char* chosen = std::getenv("QT_QPA_PLATFORM"); chosen && *chosen) names = chosen;
  if (const char* option = QtOption(argc, argv, "platform"); option && *option) names = option;
  std::vector<std::string> platforms;
  std::string_view rest = names;
  while (!rest.empty()) {
    const std::string_view entry = rest.substr(0, rest.find(';'));
    // Removes the entry and its separator; the minimum covers the last entry, which has none.
    // "wayland;xcb:opt" first loses 8 characters, then the remaining 7, and yields "wayland" and
    // "xcb".
    rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
    platforms.emplace_back(entry.substr(0, entry.find(':')));
  }
  return platforms;
}

}  // namespace

// Tries the platforms in order and stops at the first without a problem, dropping the problems
// gathered so far. A platform that is neither X11 nor Wayland has none and so ends the search at
// once. Only when each one fails are their messages joined into a single line.
DisplayCheck::DisplayCheck(int argc, const char* const* argv) {
  std::string problems;
  for (const std::string& platform : PlatformsTried(argc, argv)) {
    std::string problem;
    if (platform == "xcb") {
      const char* display = QtOption(argc, argv, "display");
      problem = X11Problem(display ? display : std::getenv("DISPLAY"));
    } else if (platform == "wayland" || platform.starts_with("wayland-")) {
      problem = WaylandProblem();
    }
    if (problem.empty()) return;
    problems += (problems.empty() ? "" : "; ") + problem;
  }
  if (!problems.empty()) problem_ = "binaerpulsar: Kein Bildschirm gefunden (" + problems + ").";
}

void DisplayCheck::Release() {
  // Setting the pointers to null makes a second call harmless, such as the destructor's after an
  // explicit Release.
  if (x11_) xcb_disconnect(std::exchange(x11_, nullptr));
  if (wayland_) wl_display_disconnect(std::exchange(wayland_, nullptr));
}
