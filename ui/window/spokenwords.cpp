// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/spokenwords.h"

#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <utility>

#include "sim/realunits.h"
#include "ui/accessibility/announcer.h"
#include "ui/classroom/chartexport.h"
#include "ui/classroom/chartmenu.h"
#include "ui/classroom/slowmotion.h"
#include "ui/window/tform1.h"

namespace {

// Turns signals of the window, its export and its menu into German sentences, which one Announcer
// speaks. The constructor makes the connections with the announcer as their context, so they end
// when it is destroyed. Two shared flags link the handlers for drawing, clearing and Button5, so
// that a press gets one answer, whether or not there was a curve to clear. Scene is independent of
// all this and describes the window as it stands when called.
QString ColourName(Colour colour) {
  return colour == TraceBlue ? QStringLiteral("blau") : QStringLiteral("schwarz");
}

}  // namespace

SpokenWords::SpokenWords(TForm1& window) : announcer_(std::make_unique<Announcer>(window)) {
  Announcer* const say = announcer_.get();
  TForm1* const w = &window;
  connect(w, &TForm1::RunStarted, say, [w, say](int run) {
    say->Say(QStringLiteral("Lauf %1 gestartet, Kurve %2%3")
                 .arg(run)
                 .arg(ColourName(w->State().ChartPenColor))
                 .arg(w->Slow().On() ? QStringLiteral(", in Zeitlupe") : QString()));
  });
  connect(w, &TForm1::RunStopped, say, [w, say] {
    // Chart time in units of one orbit, to one decimal: two and a half orbits give "2.5", spoken
    // as "2,5" where the separator is a comma.
    const double orbits = static_cast<double>(w->State().ChartTime / ModelOrbitChartTime);
    QString count = QString::number(orbits, 'f', 1);
    count.replace(u'.', QString::fromStdString(w->DecimalSeparator()));
    say->Say(QStringLiteral("Angehalten nach %1 Umläufen").arg(count));
  });
  connect(w, &TForm1::RunResumed, say, [say] { say->Say(QStringLiteral("Lauf geht weiter")); });
  connect(w, &TForm1::ChartCopied, say,
          [say] { say->Say(QStringLiteral("Diagramm in die Zwischenablage kopiert")); });
  connect(w, &TForm1::TurnEnded, say, [say](bool turned) {
    say->Say(turned ? QStringLiteral("Szene um 90 Grad gedreht") : QStringLiteral("Szene zurückgedreht"));
  });
  // Only a chart that showed a curve is worth a word when the eccentricity bar clears it, as it does
  // at every step; "Löschen" always gets an answer, so that nobody presses it in silence.
  auto drawn = std::make_shared<bool>(false);
  // Both flags are held by shared pointers because the handlers that use them run long after the
  // constructor has returned.
  auto cleared = std::make_shared<bool>(false);  // the last clearing took a curve away
  connect(w, &TForm1::OrbitTickDrawn, say, [drawn] { *drawn = true; });
  // With a curve drawn, the first clearing moves true from drawn to cleared and speaks. A second
  // one without a tick between finds drawn false, sets cleared to false and stays silent.
  connect(w, &TForm1::ChartCleared, say, [say, drawn, cleared] {
    *cleared = std::exchange(*drawn, false);
    if (*cleared) say->Say(QStringLiteral("Diagramm gelöscht"));
  });
  // After the button's handler, which has cleared the chart.
  connect(w->Button5, &QPushButton::clicked, say, [say, cleared] {
    // Qt calls slots in the order of their connection, so this object must be built after the
    // button's own handler is connected. A true flag means the clearing has already been
    // announced; it is reset here for the next press.
    if (!std::exchange(*cleared, false)) say->Say(QStringLiteral("Löschen: Das Diagramm ist schon leer"));
  });
  connect(&w->Export(), &ChartExport::ChartSaved, say,
          [say] { say->Say(QStringLiteral("Diagramm gespeichert")); });
  connect(&w->Export(), &ChartExport::ChartWithAxesSaved, say,
          [say] { say->Say(QStringLiteral("Diagramm mit Achsen gespeichert")); });
  connect(&w->Export(), &ChartExport::MeasurementsSaved, say,
          [say] { say->Say(QStringLiteral("Messwerte gespeichert")); });
  connect(w->Menu().Menu(), &QMenu::aboutToShow, say, [say] { say->Say(QStringLiteral("Diagramm-Menü")); });
  say->AnnounceClosing(QStringLiteral("Programm wird beendet"));
}

// Deleting the announcer through its unique_ptr needs the complete type, which is included here.
SpokenWords::~SpokenWords() = default;

void SpokenWords::Say(const QString& sentence) { announcer_->Say(sentence); }

QString SpokenWords::LastSentence() const { return announcer_->LastSentence(); }

QString SpokenWords::Scene(const TForm1& window) {
  QString scene =
      QStringLiteral("Inklination %1 Grad. Der Pulsar ist der graue Stern, sein Begleiter der gelbe. ")
          .arg(window.ScrollBar1->value());
  scene += window.RadioButton1->isChecked() ? QStringLiteral("Rahmen der Bahnebene sichtbar.")
                                            : QStringLiteral("Rahmen der Bahnebene unsichtbar.");
  if (window.State().SceneTurned) scene += QStringLiteral(" Die Szene ist um 90 Grad gedreht.");
  return scene;
}
