// SPDX-License-Identifier: GPL-3.0-or-later
// The one list of what the window's controls say to screen readers and in tooltips, and the part
// each plays; the controls that Tab reaches first, in its order, then the others. What each shows
// and where it stands: windowlayout.h.

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "sim/readouts.h"
#include "ui/widgets/pictureview.h"
#include "ui/window/spokenwords.h"
#include "ui/window/tform1.h"

namespace {

// Builds the window's table of controls, one row per widget, with its role, its texts and its
// links to related widgets. Scroll bar rows carry a readout function that turns a bar position
// into text; ParameterReadout makes such functions by running a setter and a formatter on a
// scratch state, so asking for a text leaves the running model alone. Two picture rows carry a
// describe function that reads the window's state at the moment of the call. Functions that
// capture the window must not be called once it is gone.
QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// The readout of a model parameter, worked out on a state of its own from the bar's position.
template <typename Setter, typename Text>
std::function<QString(int)> ParameterReadout(Setter set, Text text) {
  // Setter and formatter are captured by value, because the returned function outlives this call.
  // Whatever they capture themselves must live as long as that function is used.
  return [set, text](int position) {
    // A fresh, value-initialised state for each call, so no position leaves traces in the next
    // text. The setter fills in only its own parameter; a formatter used here must therefore not
    // depend on fields that the setter leaves at their initial values.
    SimulationState state{};
    set(state, position);
    return FromStd(text(state));
  };
}

}  // namespace

// The widget pointers are copied into the rows as the table is built, so the widgets must exist
// before the call. Each call returns a new table by value.
ControlTable TForm1::Controls() {
  using enum ControlRole;
  // The formatter takes the bar's position itself, so no scratch state is needed.
  const auto inclination = [](int position) { return FromStd(InclinationText(position)); };
  // Wrapped in a lambda because the formatter also needs the decimal separator. It is read through
  // the window at each call, so a later change of separator shows in the next text.
  const auto eccentricity = ParameterReadout(SetEccentricityPercent, [this](const SimulationState& state) {
    return EccentricityText(state, decimalSeparator_);
  });
  // This formatter needs nothing but the state, so it is passed as it is and the readout does not
  // hold on to the window.
  const auto periastron = ParameterReadout(SetPeriastronDegrees, PeriastronText);
  // Designated initialisers must keep the member order of the row type; a field left out takes its
  // default. Partners are named from both sides for paired buttons, as Button3 with Button7 and
  // Button10 with Button11, so a change to one row needs the same in the other. A scroll bar's
  // partner is the field with its value, as Edit1 for ScrollBar1, and that field does not point
  // back. Eccentricity is a pure number and has no unit. Descriptions spell out "Grad" where the
  // tooltips use the degree sign.
  return {
      {.widget = Button1,
       .role = Button,
       .toolTip = "Startet einen neuen Lauf: Die Kurve beginnt links, in der anderen Farbe über den alten."},
      {.widget = Button3, .role = PairedButton, .toolTip = "Hält die Animation an.", .partner = Button7},
      {.widget = Button2, .role = Button, .toolTip = "Beendet das Programm."},
      {.widget = ScrollBar1,
       .role = ScrollBar,
       .name = "Inklinationswinkel",
       .description = "Neigung der Bahnebene gegen die Himmelsebene, von -90 bis 90 Grad.",
       .toolTip = "Neigung der Bahnebene gegen die Himmelsebene, von −90° bis 90°.",
       .partner = Edit1,
       .readout = inclination,
       .unit = "Grad",
       .captions = {Label1}},
      {.widget = Edit1,
       .role = Readout,
       .name = "Anzeige Inklinationswinkel in Grad",
       .toolTip = "Der eingestellte Inklinationswinkel in Grad.",
       .captions = {Label2}},
      {.widget = Button7,
       .role = PairedButton,
       .toolTip = "Setzt die angehaltene Animation fort.",
       .partner = Button3},
      {.widget = Button8, .role = Button, .toolTip = "Zeigt die Seite mit den Erklärungen (F1)."},
      {.widget = Button10,
       .role = PairedButton,
       .description = "Dreht die Szene um 90° um die Hochachse.",
       .toolTip = "Dreht die Szene in einer kurzen Animation um 90° um die senkrechte Achse.",
       .partner = Button11,
       .captions = {Label5, Label7}},
      {.widget = Button11,
       .role = PairedButton,
       .description = "Dreht die Szene in die Ausgangslage zurück.",
       .toolTip = "Dreht die Szene zurück in die Ausgangslage.",
       .partner = Button10,
       .captions = {Label5, Label7}},
      {.widget = RadioButton1,
       .role = RadioButton,
       .description = "Rahmen der Bahnebene",
       .toolTip = "Zeigt den Rahmen der Bahnebene.",
       .captions = {Label6}},
      {.widget = RadioButton2,
       .role = RadioButton,
       .description = "Rahmen der Bahnebene",
       .toolTip = "Blendet den Rahmen der Bahnebene aus.",
       .captions = {Label6}},
      {.widget = Button4,
       .role = Button,
       .name = "Diagramm in die Zwischenablage kopieren",
       .toolTip = "Diagramm in die Zwischenablage kopieren"},
      {.widget = Button9, .role = Button, .toolTip = "Schließt die Seite mit den Erklärungen."},
      {.widget = ScrollBar3,
       .role = ScrollBar,
       .name = "Exzentrizität der Ellipse",
       .description = "Wie gestreckt die Bahnellipse ist, von 0 für den Kreis bis 0,70. Jede Änderung löscht "
                      "das Diagramm.",
       .toolTip =
           "Exzentrizität der Bahnellipse, von 0,00 (Kreis) bis 0,70. Jede Änderung löscht das Diagramm.",
       .partner = Edit3,
       .readout = eccentricity,
       .captions = {Label9}},
      {.widget = ScrollBar4,
       .role = ScrollBar,
       .name = "Lage der Ellipse (Periastronwinkel)",
       .description = "Drehung der Ellipse in ihrer Ebene, von 0 bis 360 Grad.",
       .toolTip = "Lage der Ellipse zum Beobachter (Periastronwinkel), von 0° bis 360°.",
       .partner = Edit4,
       .readout = periastron,
       .unit = "Grad",
       .captions = {Label8}},
      {.widget = Edit3,
       .role = Readout,
       .name = "Anzeige Exzentrizität",
       .toolTip = "Die eingestellte Exzentrizität."},
      {.widget = Edit4,
       .role = Readout,
       .name = "Anzeige Periastronwinkel",
       .toolTip = "Der eingestellte Periastronwinkel."},
      {.widget = Button5,
       .role = Button,
       .description = "Löscht die Kurven im Diagramm.",
       .toolTip = "Löscht alle Kurven im Diagramm."},

      {.widget = Panel1,
       .role = Picture,
       .name = "Szene",
       .description = "Die beiden Neutronensterne auf ihren Bahnen, von der Erde aus gesehen; unten das "
                      "Radioteleskop des Beobachters.",
       .toolTip =
           "Die beiden Neutronensterne auf ihren Bahnen: grau der Pulsar, gelb sein Begleiter. Unten das "
           "Radioteleskop, der Beobachter auf der Erde.",
       .describe = [this] { return SpokenWords::Scene(*this); }},
      {.widget = Image1,
       .role = Picture,
       .name = "Diagramm der Radialgeschwindigkeit",
       .description = "Die Radialgeschwindigkeit des Pulsars über der Zeit, eine Kurve je Lauf. Alt+Pfeil "
                      "links und rechts lesen die letzte Kurve Punkt für Punkt ab.",
       .toolTip = "Radialgeschwindigkeit des Pulsars über der Zeit, ein Lauf schwarz, der nächste blau. "
                  "Unter dem Zeiger stehen Zeit und Geschwindigkeit der Stelle; Alt+Pfeil links und rechts "
                  "gehen die letzte Kurve entlang. Rechtsklick: Diagramm oder Messwerte speichern, drucken, "
                  "kopieren, löschen.",
       .describe = [this] { return chart_.Description(state_.StartCount); }},
      {.widget = Image5,
       .role = Picture,
       .name = "Erklärungen",
       .description =
           "Erklärungen zum Binär-Pulsar PSR 1913+16 mit den Formeln der Radialgeschwindigkeit und "
           "der Bahnbewegung.",
       .captions = {Label10}},
      {.widget = Panel2, .role = Panel, .name = "Steuerung"},
      {.widget = Panel5, .role = Panel, .name = "Form der Bahn"},
      {.widget = Panel3, .role = Panel, .name = "Informationsseite"},
  };
}
