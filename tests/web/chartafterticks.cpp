// SPDX-License-Identifier: GPL-3.0-or-later
// What the Linux build's window shows after "Start", a number of orbit ticks and "Stop": the scene
// and the chart as PNG files, for the browser tests to compare the browser build's run with.
//
//   chartafterticks TICKS SCENE.png CHART.png      (on Qt's offscreen platform)
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "tests/ui/formfixture.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: chartafterticks TICKS SCENE.png CHART.png\n");
    return 2;
  }
  StartedForm form;
  form.Run(&TForm1::Button1Click);
  form.Ticks(std::atoi(argv[1]));
  form.Run(&TForm1::Button3Click);
  const bool saved = form->Surface().Screen().save(QString::fromLocal8Bit(argv[2])) &&
                     form->Chart().Picture().save(QString::fromLocal8Bit(argv[3]));
  return saved ? 0 : 1;
}
