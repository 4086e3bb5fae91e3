// SPDX-License-Identifier: GPL-3.0-or-later
// Whole handlers of the window, as the event loop runs them: the orbit tick and the turn tick,
// each with the repaint of the scene's marked regions that follows it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "ui/window/tform1.h"

namespace {

// One window for all benchmarks, started and activated as at program start.
TForm1& Window() {
  static TForm1* form = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pulsar_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    auto* window = new TForm1;
    window->show();
    window->Dispatch(&TForm1::FormActivate, window);
    return window;
  }();
  return *form;
}

void BM_Timer4Timer(benchmark::State& run) {
  TForm1& form = Window();
  form.Dispatch(&TForm1::Button1Click, form.Button1);
  form.Timer4->stop();  // ticks come from the loop below only
  for (auto _ : run) form.Dispatch(&TForm1::Timer4Timer, form.Timer4);
}
BENCHMARK(BM_Timer4Timer);

void BM_Timer2Timer(benchmark::State& run) {
  TForm1& form = Window();
  form.Dispatch(&TForm1::Button10Click, form.Button10);
  form.Timer2->stop();
  for (auto _ : run) {
    form.Dispatch(&TForm1::Timer2Timer, form.Timer2);
    // Stay inside the animation: its last tick would end the turn.
    if (form.State().ViewTurn > 1.5) form.State().ViewTurn = 0;
  }
}
BENCHMARK(BM_Timer2Timer)->Unit(benchmark::kMicrosecond);

}  // namespace
