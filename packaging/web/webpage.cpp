// SPDX-License-Identifier: GPL-3.0-or-later
// What the program tells the page round it. A browser's tab is not the program's to close: when
// "ENDE" has closed the window, the page shows that the program has ended and how to start it again.
// With the run statistics wanted, the page reads the orbit ticks as they come, since a page's
// program never reaches the end of main() where the desktop prints them, and the frames of each turn
// of the scene with the ticks handled meanwhile.
#include <emscripten.h>
#include <emscripten/val.h>
#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "ui/platform/runstatistics.h"
#include "ui/window/tform1.h"

namespace {

void CountTickForThePage() {
  EM_ASM({
    const figures = window.binaerpulsarStatistics = window.binaerpulsarStatistics || {ticks : 0};
    figures.last = performance.now();
    if (figures.ticks++ == 0) figures.first = figures.last;
  });
}

// A frame of a turn has been drawn; `last` says it is the turn's last. Each turn is kept with its frames,
// when its first and last were drawn and the orbit ticks counted by then.
void CountTurnFrameForThePage(bool last) {
  EM_ASM(
      {
        const figures = window.binaerpulsarStatistics = window.binaerpulsarStatistics || {ticks : 0};
        const turns = figures.turns = figures.turns || [];
        let turn = turns[turns.length - 1];
        const now = performance.now();
        if (!turn || turn.ended) turns.push(turn = {frames : 0, first : now, ticksAtFirst : figures.ticks});
        turn.frames++;
        turn.last = now;
        turn.ticksAtLast = figures.ticks;
        turn.ended = $0 != 0;
      },
      last);
}

void WatchThePage() {
  QObject::connect(qApp, &QCoreApplication::aboutToQuit,
                   [] { emscripten::val::global("window").call<void>("binaerpulsarEnded"); });
  if (!RunStatistics::Wanted()) return;
  // The window is made after this start-up function and before the event loop runs.
  QTimer::singleShot(0, qApp, [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<TForm1*>(window)) {
        QObject::connect(form, &TForm1::OrbitTickDrawn, form, [] { CountTickForThePage(); });
        // Connected after the window's own handlers, so these run once a frame is drawn; the
        // last frame has stopped its timer.
        for (QTimer* timer : {form->Timer2, form->Timer3})
          QObject::connect(timer, &QTimer::timeout, form,
                           [timer] { CountTurnFrameForThePage(!timer->isActive()); });
      }
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchThePage)
