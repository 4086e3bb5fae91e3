// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's platform plugins abort with an English page and a core dump when their display cannot be
// opened. The program tries the display itself first, so that it can say in German what is wrong.

#include <string>

struct wl_display;
struct xcb_connection_t;

// Opens the display that Qt will use, and holds it open until Release: a bare X server resets when
// its last client leaves, and would refuse Qt's connection that follows right after ours. Qt's
// choice: the platform of its "-platform" option, else QT_QPA_PLATFORM, else the session type,
// else X11; for X11 the display of its "-display" option, else DISPLAY. Only the X11 and Wayland
// platforms are checked: the others (offscreen, vnc, ...) need no display of ours.
class DisplayCheck {
 public:
  // The program's command line, as Qt will read it.
  DisplayCheck(int argc, const char* const* argv);
  ~DisplayCheck() { Release(); }
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;

  // Empty when one of the platforms tried can open its display, else one German line that names
  // the display.
  const std::string& Problem() const { return problem_; }
  void Release();

 private:
  std::string X11Problem(const char* display);
  std::string WaylandProblem();

  std::string problem_;
  xcb_connection_t* x11_ = nullptr;
  wl_display* wayland_ = nullptr;
};
