// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/windowcommands.h"

#include <QAction>
#include <QKeySequence>
#include <QPushButton>
#include <functional>

#include "ui/classroom/chartexport.h"
#include "ui/classroom/chartmenu.h"
#include "ui/classroom/chartprinting.h"
#include "ui/classroom/chartreadout.h"
#include "ui/classroom/helppage.h"
#include "ui/classroom/slowmotion.h"
#include "ui/classroom/zoomcontrol.h"
#include "ui/widgets/pictureview.h"
#include "ui/window/spokenwords.h"
#include "ui/window/tform1.h"

namespace {

// Builds the window's commands from a table: a row becomes a QAction owned by the WindowCommands
// object and, if it has keys, added to the window. The table's functions hold the window's pointer
// and ask it for helpers or buttons when they are triggered, so the window must still exist then.
// One pass over the rows fills both the list of actions and the menu's list with its separators.
// Slow motion's check mark is read from its helper at the end, so that helper must be usable when
// the constructor runs.
struct Command {
  const char* id;
  QString text;
  // The first key is the primary one, which Qt shows beside the menu text; the others only trigger
  // the action. An empty list leaves the command without a shortcut.
  QList<QKeySequence> keys = {};
  int menuGroup = 0;  // the commands of a group stand together in the chart's menu; 0: not in it
  bool checkable = false;
  // Gets the check state that QAction::triggered carries: the new state for a checkable command,
  // false for the others, which ignore it.
  std::function<void(bool checked)> run = {};
};

// Takes a bare key such as Qt::Key_F1 as well as a modifier joined to a key, because Qt converts
// both to a QKeyCombination.
QKeySequence Key(QKeyCombination combination) { return QKeySequence(combination); }

// Moves the chart's cursor and says what it reads there.
std::function<void(bool)> Reading(TForm1* window, void (ChartReadout::*move)()) {
  // Window and member pointer are copied into the function, so one body serves all four reading
  // commands and outlives this call.
  return [window, move](bool) {
    (window->Readout().*move)();
    // Asked for after the move, so that the words belong to the new position and not to the one
    // just left.
    window->Words().Say(window->Readout().Text());
  };
}

}  // namespace

WindowCommands::WindowCommands(TForm1& window) {
  // The functions below copy this pointer, so nothing in them refers to the constructor's own
  // variables once it has returned.
  TForm1* const w = &window;
  // The table lives only as long as the constructor: texts, keys and functions are copied into the
  // actions and their connections. The order of the rows is the order in the menu.
  const Command commands[] = {
      {.id = "saveChart",
       .text = QStringLiteral("Diagramm speichern …"),
       .keys = {Key(Qt::CTRL | Qt::Key_S)},
       .menuGroup = 1,
       .run = [w](bool) { w->Export().SaveChartAs(); }},
      {.id = "saveChartWithAxes",
       .text = QStringLiteral("Diagramm mit Achsen speichern …"),
       .keys = {Key(Qt::CTRL | Qt::ALT | Qt::Key_S)},
       .menuGroup = 1,
       .run = [w](bool) { w->Export().SaveChartWithAxesAs(); }},
      {.id = "saveMeasurements",
       .text = QStringLiteral("Messwerte speichern …"),
       .keys = {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
       .menuGroup = 1,
       .run = [w](bool) { w->Export().SaveMeasurementsAs(); }},
      {.id = "copyChart",
       .text = QStringLiteral("Diagramm kopieren"),
       .menuGroup = 2,
       .run = [w](bool) { w->Button4->click(); }},
      {.id = "clearChart",
       .text = QStringLiteral("Löschen"),
       .menuGroup = 2,
       .run = [w](bool) { w->Button5->click(); }},
      {.id = "print",
       .text = QStringLiteral("Drucken …"),
       .keys = {Key(Qt::CTRL | Qt::Key_P)},
       .menuGroup = 2,
       .run = [w](bool) { w->Printing().Print(); }},
      {.id = "printWorksheet",
       .text = QStringLiteral("Arbeitsblatt drucken …"),
       .keys = {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
       .menuGroup = 2,
       .run = [w](bool) { w->Printing().Print(PrintedPage::Worksheet); }},
      {.id = "readBack",
       .text = QStringLiteral("Kurve ablesen: Punkt zurück"),
       .keys = {Key(Qt::ALT | Qt::Key_Left)},
       .menuGroup = 3,
       .run = Reading(w, &ChartReadout::StepBack)},
      {.id = "readOn",
       .text = QStringLiteral("Kurve ablesen: Punkt vor"),
       .keys = {Key(Qt::ALT | Qt::Key_Right)},
       .menuGroup = 3,
       .run = Reading(w, &ChartReadout::StepOn)},
      {.id = "previousExtreme",
       .text = QStringLiteral("Kurve ablesen: voriger Höchst- oder Tiefstwert"),
       .keys = {Key(Qt::ALT | Qt::Key_PageUp)},
       .menuGroup = 3,
       .run = Reading(w, &ChartReadout::PreviousExtreme)},
      {.id = "nextExtreme",
       .text = QStringLiteral("Kurve ablesen: nächster Höchst- oder Tiefstwert"),
       .keys = {Key(Qt::ALT | Qt::Key_PageDown)},
       .menuGroup = 3,
       .run = Reading(w, &ChartReadout::NextExtreme)},
      {.id = "startValues",
       .text = QStringLiteral("Startwerte"),
       .keys = {Key(Qt::CTRL | Qt::Key_R)},
       .menuGroup = 4,
       .run =
           [w](bool) {
             w->ShowStartValues();
             w->Words().Say(QStringLiteral("Startwerte eingestellt"));
           }},
      {.id = "backToStartUp",
       .text = QStringLiteral("Alles auf Anfang"),
       .keys = {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
       .menuGroup = 4,
       .run =
           [w](bool) {
             w->BackToStartUp();
             w->Words().Say(QStringLiteral("Alles auf Anfang: wie nach dem Start"));
           }},
      {.id = "slowMotion",
       .text = QStringLiteral("Zeitlupe"),
       .keys = {Key(Qt::CTRL | Qt::Key_L)},
       .menuGroup = 4,
       .checkable = true,
       .run =
           [w](bool on) {
             // Qt flips the check mark before it emits triggered, so `on` is already the state the
             // user asked for.
             w->Slow().SetOn(on);
             w->Words().Say(on ? QStringLiteral("Zeitlupe ein") : QStringLiteral("Zeitlupe aus"));
           }},
      {.id = "zoomIn",
       .text = QStringLiteral("Vergrößern"),
       .keys = {Key(Qt::CTRL | Qt::Key_Plus), Key(Qt::CTRL | Qt::Key_Equal)},
       .menuGroup = 5,
       .run = [w](bool) { w->Zoom().ZoomIn(); }},
      {.id = "zoomOut",
       .text = QStringLiteral("Verkleinern"),
       .keys = {Key(Qt::CTRL | Qt::Key_Minus)},
       .menuGroup = 5,
       .run = [w](bool) { w->Zoom().ZoomOut(); }},
      {.id = "originalSize",
       .text = QStringLiteral("Originalgröße"),
       .keys = {Key(Qt::CTRL | Qt::Key_0)},
       .menuGroup = 5,
       .run = [w](bool) { w->Zoom().ResetZoom(); }},
      {.id = "fullScreen",
       .text = QStringLiteral("Vollbild ein oder aus"),
       .keys = {Key(Qt::Key_F11)},
       .menuGroup = 5,
       .run = [w](bool) { w->Zoom().ToggleFullScreen(); }},
      {.id = "showInformation",
       .text = QStringLiteral("Erklärungen anzeigen"),
       .keys = {Key(Qt::Key_F1)},
       .menuGroup = 5,
       .run = [w](bool) { w->Button8->click(); }},
      {.id = "help",
       .text = QStringLiteral("Tastenkürzel und Hilfe"),
       .keys = {Key(Qt::SHIFT | Qt::Key_F1)},
       .menuGroup = 5,
       .run = [w](bool) { w->Help().Show(); }},
      // The pictures take the focus so that screen readers describe them.
      {.id = "describeChart",
       .text = QStringLiteral("Diagramm beschreiben"),
       .keys = {Key(Qt::Key_F6)},
       .menuGroup = 6,
       .run = [w](bool) { w->Image1->setFocus(Qt::ShortcutFocusReason); }},
      {.id = "describeScene",
       .text = QStringLiteral("Szene beschreiben"),
       .keys = {Key(Qt::SHIFT | Qt::Key_F6)},
       .menuGroup = 6,
       .run = [w](bool) { w->Panel1->setFocus(Qt::ShortcutFocusReason); }},
      {.id = "openChartMenu",
       .text = QStringLiteral("Diagramm-Menü öffnen"),
       .keys = {Key(Qt::SHIFT | Qt::Key_F10), Key(Qt::Key_Menu)},
       .run = [w](bool) { w->Menu().Open(); }},
  };
  // Group of the last command put into the menu; 0 until there is one, which keeps a separator
  // from opening the menu.
  int group = 0;
  for (const Command& command : commands) {
    auto* action = new QAction(command.text, this);
    action->setObjectName(QString::fromLatin1(command.id));
    action->setShortcuts(command.keys);
    action->setCheckable(command.checkable);
    // Connected to triggered, not toggled: a check mark set from code does not run the command.
    connect(action, &QAction::triggered, this, command.run);
    // A shortcut works only for an action that belongs to a widget. Commands without keys, such as
    // copyChart, are reached through the menu's list instead.
    if (!command.keys.isEmpty()) window.addAction(action);
    actions_.append(action);
    // Leaves openChartMenu out of the menu it opens, though its keys are already in place.
    if (command.menuGroup == 0) continue;
    // The separator goes in just before the first entry of a new group: after saveMeasurements (1)
    // comes copyChart (2), so a null entry precedes copyChart. A group's rows must stay adjacent,
    // or it would be split by separators.
    if (group != 0 && command.menuGroup != group) menuEntries_.append(nullptr);
    group = command.menuGroup;
    menuEntries_.append(action);
  }
  // The id must be that of a row above, since the result is used without a test for null.
  Action(u"slowMotion")->setChecked(window.Slow().On());
}

QAction* WindowCommands::Action(QStringView id) const {
  // Compares the whole id, case included, and stops at the first match, so an id used twice would
  // hide the later action.
  for (QAction* action : actions_)
    if (action->objectName() == id) return action;
  return nullptr;
}
