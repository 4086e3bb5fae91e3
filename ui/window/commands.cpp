// SPDX-License-Identifier: GPL-3.0-or-later
// Every command of the window that has no button of its own, or a key besides its button, in one
// place; the chart's menu lists them.

#include <QAction>
#include <QPushButton>

#include "ui/accessibility/announcer.h"

#include "ui/classroom/chartexport.h"
#include "ui/classroom/chartmenu.h"
#include "ui/classroom/chartprinting.h"
#include "ui/classroom/chartreadout.h"
#include "ui/classroom/slowmotion.h"
#include "ui/classroom/zoomcontrol.h"
#include "ui/widgets/pictureview.h"
#include "ui/window/tform1.h"

// Builds the window's actions through one local helper, which connects each to its handler, then
// hands them to a new ChartMenu in display order. The handlers delegate to the export, printing,
// readout, slow motion and zoom objects, click an existing button or move the focus. slowMotion_
// and Image1 must exist before the call, because they are dereferenced at once; the handlers look
// up what they need when triggered.
void TForm1::MakeCommands() {
  const auto command = [this](const QString& text, QList<QKeySequence> keys, auto act) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, act);
    // A shortcut works only through a widget that the action has been added to; the window makes
    // it work while the menu is closed.
    if (!keys.isEmpty()) addAction(action);
    return action;
  };
  QAction* const saveChart =
      command(QStringLiteral("Diagramm speichern …"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
              [this] { export_->SaveChartAs(); });
  QAction* const saveMeasurements =
      command(QStringLiteral("Messwerte speichern …"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
              [this] { export_->SaveMeasurementsAs(); });
  QAction* const print = command(QStringLiteral("Drucken …"), {QKeySequence(Qt::CTRL | Qt::Key_P)},
                                 [this] { printing_->Print(); });
  // click() runs whatever is connected to the button, so the command and the button cannot drift
  // apart; a disabled button ignores it.
  QAction* const copy = command(QStringLiteral("Diagramm kopieren"), {}, [this] { Button4->click(); });
  QAction* const clear = command(QStringLiteral("Löschen"), {}, [this] { Button5->click(); });
  QAction* const readBack =
      command(QStringLiteral("Kurve ablesen: Punkt zurück"), {QKeySequence(Qt::ALT | Qt::Key_Left)}, [this] {
        // Step first: the text announced is that of the point arrived at.
        readout_->StepBack();
        announcer_->Say(readout_->Text());
      });
  QAction* const readOn =
      command(QStringLiteral("Kurve ablesen: Punkt vor"), {QKeySequence(Qt::ALT | Qt::Key_Right)}, [this] {
        readout_->StepOn();
        announcer_->Say(readout_->Text());
      });
  QAction* const startValues =
      command(QStringLiteral("Startwerte"), {QKeySequence(Qt::CTRL | Qt::Key_R)}, [this] {
        ShowStartValues();
        announcer_->Say(QStringLiteral("Startwerte eingestellt"));
      });
  // triggered passes the checked state after the toggle, so the handler sets that state rather
  // than flipping its own.
  QAction* const slowMotion =
      command(QStringLiteral("Zeitlupe"), {QKeySequence(Qt::CTRL | Qt::Key_L)}, [this](bool on) {
        slowMotion_->SetOn(on);
        announcer_->Say(on ? QStringLiteral("Zeitlupe ein") : QStringLiteral("Zeitlupe aus"));
      });
  slowMotion->setCheckable(true);
  // setChecked emits toggled but not triggered, so taking over the present state neither runs the
  // handler nor announces anything.
  slowMotion->setChecked(slowMotion_->On());
  // Ctrl+= serves keyboards on which plus needs Shift.
  QAction* const zoomIn =
      command(QStringLiteral("Vergrößern"),
              {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
              [this] { zoom_->ZoomIn(); });
  QAction* const zoomOut = command(QStringLiteral("Verkleinern"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                                   [this] { zoom_->ZoomOut(); });
  QAction* const originalSize = command(QStringLiteral("Originalgröße"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                                        [this] { zoom_->ResetZoom(); });
  QAction* const fullScreen = command(QStringLiteral("Vollbild ein oder aus"), {QKeySequence(Qt::Key_F11)},
                                      [this] { zoom_->ToggleFullScreen(); });
  QAction* const help = command(QStringLiteral("Erklärungen anzeigen"), {QKeySequence(Qt::Key_F1)},
                                [this] { Button8->click(); });
  // The pictures take the focus so that screen readers describe them.
  QAction* const describeChart = command(QStringLiteral("Diagramm beschreiben"), {QKeySequence(Qt::Key_F6)},
                                         [this] { Image1->setFocus(Qt::ShortcutFocusReason); });
  QAction* const describeScene =
      command(QStringLiteral("Szene beschreiben"), {QKeySequence(Qt::SHIFT | Qt::Key_F6)},
              [this] { Panel1->setFocus(Qt::ShortcutFocusReason); });
  // Left out of the list below, so its result is dropped. The menu is created only afterwards,
  // which works because the handler reads chartMenu_ when triggered.
  command(QStringLiteral("Diagramm-Menü öffnen"),
          {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)},
          [this] { chartMenu_->Open(); });

  // The five null entries split the list into six groups, from saving to describing.
  chartMenu_ = std::make_unique<ChartMenu>(
      *Image1,
      QList<QAction*>{saveChart, saveMeasurements, nullptr,      copy,         clear,       print,
                      nullptr,   readBack,         readOn,       nullptr,      startValues, slowMotion,
                      nullptr,   zoomIn,           zoomOut,      originalSize, fullScreen,  help,
                      nullptr,   describeChart,    describeScene});
}
