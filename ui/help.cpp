// SPDX-License-Identifier: GPL-3.0-or-later
#include "help.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <utility>

#include "pictureview.h"
#include "tform1.h"

// Attaches a tooltip to each listed control and gives the window an F1 action that presses the
// button for the information page. The controls must exist before the call. The action joins the
// window's actions, so a ChartExport built afterwards also lists it in its menu under the text
// given here.
void InstallHelp(TForm1& form) {
  // Some tips state behaviour that is set elsewhere and must change with it: the F1 key in
  // Button8's tip is the shortcut set below, and the tip of ScrollBar3 says that a change clears
  // the chart.
  const std::pair<QWidget*, const char*> tips[] = {
      {form.Panel1,
       "Die beiden Neutronensterne auf ihren Bahnen: grau der Pulsar, gelb sein Begleiter. "
       "Unten das Radioteleskop, der Beobachter auf der Erde."},
      {form.Image1,
       "Radialgeschwindigkeit des Pulsars über der Zeit, ein Lauf schwarz, der nächste blau. "
       "Rechtsklick: Diagramm oder Messwerte speichern, kopieren, löschen."},
      {form.Button1,
       "Startet einen neuen Lauf: Die Kurve beginnt links, in der anderen Farbe über den alten."},
      {form.Button3, "Hält die Animation an."},
      {form.Button7, "Setzt die angehaltene Animation fort."},
      {form.Button2, "Beendet das Programm."},
      {form.Button8, "Zeigt die Seite mit den Erklärungen (F1)."},
      {form.Button9, "Schließt die Seite mit den Erklärungen."},
      {form.Button10, "Dreht die Szene in einer kurzen Animation um 90° um die senkrechte Achse."},
      {form.Button11, "Dreht die Szene zurück in die Ausgangslage."},
      {form.RadioButton1, "Zeigt den Rahmen der Bahnebene."},
      {form.RadioButton2, "Blendet den Rahmen der Bahnebene aus."},
      {form.Button4, "Kopiert das Diagramm als Bild in die Zwischenablage."},
      {form.Button5, "Löscht alle Kurven im Diagramm."},
      {form.ScrollBar1, "Neigung der Bahnebene gegen die Blickrichtung, von −90° bis 90°."},
      {form.Edit1, "Der eingestellte Inklinationswinkel in Grad."},
      {form.ScrollBar3,
       "Exzentrizität der Bahnellipse, von 0,00 (Kreis) bis 0,70. Jede Änderung löscht das "
       "Diagramm."},
      {form.Edit3, "Die eingestellte Exzentrizität."},
      {form.ScrollBar4, "Lage der Ellipse zum Beobachter (Periastronwinkel), von 0° bis 360°."},
      {form.Edit4, "Der eingestellte Periastronwinkel."},
  };
  // The literals hold umlauts and the true minus sign "−", hence the explicit UTF-8 conversion.
  for (const auto& [control, tip] : tips) control->setToolTip(QString::fromUtf8(tip));

  auto* info = new QAction(QStringLiteral("Erklärungen anzeigen"), &form);
  info->setShortcut(QKeySequence(Qt::Key_F1));
  // Pressing the button instead of opening the page directly keeps one path for both, and F1 does
  // nothing while the button is disabled.
  QObject::connect(info, &QAction::triggered, form.Button8, &QPushButton::click);
  form.addAction(info);
}
