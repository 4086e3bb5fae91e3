// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers hear besides the controls' names: a short sentence after each step of a
// lesson, and the chart and the scene in words.

#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "sim/realunits.h"
#include "ui/accessibility/announcer.h"
#include "ui/classroom/chartexport.h"
#include "ui/classroom/chartmenu.h"
#include "ui/window/tform1.h"

namespace {

QString ColourName(Colour colour) {
  return colour == TraceBlue ? QStringLiteral("blau") : QStringLiteral("schwarz");
}

}  // namespace

void TForm1::AnnounceEvents() {
  announcer_ = std::make_unique<Announcer>(*this);
  Announcer* const say = announcer_.get();
  connect(this, &TForm1::RunStarted, say, [this, say](int run) {
    say->Say(QStringLiteral("Lauf %1 gestartet, Kurve %2").arg(run).arg(ColourName(state_.ChartPenColor)));
  });
  connect(this, &TForm1::RunStopped, say, [this, say] {
    const double orbits = static_cast<double>(state_.ChartTime / ModelOrbitChartTime);
    QString count = QString::number(orbits, 'f', 1);
    count.replace(u'.', QString::fromStdString(decimalSeparator_));
    say->Say(QStringLiteral("Angehalten nach %1 Umläufen").arg(count));
  });
  connect(this, &TForm1::RunResumed, say, [say] { say->Say(QStringLiteral("Lauf geht weiter")); });
  connect(this, &TForm1::ChartCopied, say,
          [say] { say->Say(QStringLiteral("Diagramm in die Zwischenablage kopiert")); });
  connect(this, &TForm1::TurnEnded, say, [say](bool turned) {
    say->Say(turned ? QStringLiteral("Szene um 90 Grad gedreht") : QStringLiteral("Szene zurückgedreht"));
  });
  // Only a chart that showed a curve is worth a word: the eccentricity bar clears it at every step.
  auto drawn = std::make_shared<bool>(false);
  connect(this, &TForm1::OrbitTickDrawn, say, [drawn] { *drawn = true; });
  connect(this, &TForm1::ChartCleared, say, [say, drawn] {
    if (std::exchange(*drawn, false)) say->Say(QStringLiteral("Diagramm gelöscht"));
  });
  connect(export_.get(), &ChartExport::ChartSaved, say,
          [say] { say->Say(QStringLiteral("Diagramm gespeichert")); });
  connect(export_.get(), &ChartExport::MeasurementsSaved, say,
          [say] { say->Say(QStringLiteral("Messwerte gespeichert")); });
  connect(chartMenu_->Menu(), &QMenu::aboutToShow, say, [say] { say->Say(QStringLiteral("Diagramm-Menü")); });
  say->AnnounceClosing(QStringLiteral("Programm wird beendet"));
}

QString TForm1::DescribeScene() const {
  QString scene =
      QStringLiteral("Inklination %1 Grad. Der Pulsar ist der graue Stern, sein Begleiter der gelbe. ")
          .arg(ScrollBar1->value());
  scene += RadioButton1->isChecked() ? QStringLiteral("Rahmen der Bahnebene sichtbar.")
                                     : QStringLiteral("Rahmen der Bahnebene unsichtbar.");
  if (state_.SceneTurned) scene += QStringLiteral(" Die Szene ist um 90 Grad gedreht.");
  return scene;
}
