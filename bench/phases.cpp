// SPDX-License-Identifier: GPL-3.0-or-later
// The window's work in the phases that tools/measure.sh compares, headless and without timers, so
// that valgrind's callgrind counts the same instructions every time (tools/phases.sh):
//
//   pulsar_phases startup|ticks|turn|turnedticks
//
// runs what comes before the phase uncounted and the phase itself inside a function whose name
// starts with Measured, for callgrind's --toggle-collect. Each handler runs through the window's
// dispatcher, and the widget paints what it marked before the next one, as the event loop would.

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

#include "ui/window/tform1.h"

namespace {

constexpr int Ticks = 1000;

void Settle() { QCoreApplication::processEvents(); }

void Run(TForm1& form, TForm1::Handler handler) {
  form.Dispatch(handler, nullptr);
  for (QTimer* timer : {form.Timer2, form.Timer3, form.Timer4}) timer->stop();
  Settle();
}

// What a user sees first: the window shown, activated, its tracks drawn and painted.
[[gnu::noinline]] std::unique_ptr<TForm1> MeasuredStartup() {
  auto form = std::make_unique<TForm1>();
  form->show();
  Settle();
  Run(*form, &TForm1::FormActivate);
  return form;
}

[[gnu::noinline]] void MeasuredTicks(TForm1& form) {
  for (int tick = 0; tick < Ticks; ++tick) Run(form, &TForm1::Timer4Timer);
}

[[gnu::noinline]] void MeasuredTurn(TForm1& form) {
  Run(form, &TForm1::Button10Click);
  while (!form.Button11->isEnabled()) Run(form, &TForm1::Timer2Timer);
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* phase = argc == 2 ? argv[1] : "";
  const bool known = std::strcmp(phase, "startup") == 0 || std::strcmp(phase, "ticks") == 0 ||
                     std::strcmp(phase, "turn") == 0 || std::strcmp(phase, "turnedticks") == 0;
  if (!known) {
    std::fprintf(stderr, "usage: pulsar_phases startup|ticks|turn|turnedticks\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const auto is = [phase](const char* name) { return std::strcmp(phase, name) == 0; };
  const std::unique_ptr<TForm1> form = MeasuredStartup();
  if (is("startup")) return 0;
  Run(*form, &TForm1::Button1Click);
  if (is("ticks")) {
    MeasuredTicks(*form);
    return 0;
  }
  Run(*form, &TForm1::Button3Click);
  MeasuredTurn(*form);
  if (is("turn")) return 0;
  Run(*form, &TForm1::Button7Click);
  MeasuredTicks(*form);
  return 0;
}
