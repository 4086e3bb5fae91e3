// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every control at its place, the start-up and all event handlers.
// Each handler takes the sender, ignores it and runs a fixed sequence of state changes and calls.
// All of them run through Dispatch, which stands in for the platform's message loop: after each
// handler the scene's marked regions are repainted, and an escaped error is shown to the user.

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "sim/simulationstate.h"
#include "ui/accessibility/controldescription.h"
#include "ui/platform/decimalseparator.h"
#include "view/scenedrawing.h"
#include "view/scenesurface.h"
#include "view/velocitychart.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class ChartExport;
class ChartMenu;
class DialogFocusReturn;
class ChartPrinting;
class ChartReadout;
class FirstActivation;
class FocusMark;
class HelpPage;
class KeyboardAccess;
class OutlineBox;
class PictureView;
class ReadoutEntry;
class RememberedChoices;
class RestoredWindowFitter;
class SlowMotion;
class SpokenWords;
class WindowCommands;
class ZoomControl;
struct LaidOutControl;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  TForm1();
  ~TForm1() override;

  // The window's components, in declaration order. Shape1, Shape2, PaintBox1 and the scene
  // pictures Image2 to Image4 are items of the scene surface, not widgets of their own. What each
  // shows and says stands in Controls().
  PictureView* Panel1;         // the scene
  PictureView* Image1;         // the velocity chart
  QFrame* Panel2;              // the control panel
  QPushButton* Button1;        // Start
  QPushButton* Button3;        // Stop; shares its place with Weiter
  QPushButton* Button2;        // ENDE
  QScrollBar* ScrollBar1;      // inclination
  QLineEdit* Edit1;            // inclination readout
  QLabel* Label1;              // Inklinationswinkel
  QLabel* Label2;              // ( Grad )
  QPushButton* Button7;        // Weiter; shares its place with Stop
  QPushButton* Button8;        // Info
  QFrame* Panel3;              // the information page
  QPushButton* Button9;        // Zurück, on the information page
  QPushButton* Button10;       // Drehen; shares its place with Zurückdrehen
  QPushButton* Button11;       // Zurückdrehen; shares its place with Drehen
  QTimer* Timer2;              // the turn animation, 50 ms
  QTimer* Timer3;              // the turn back, 50 ms
  QLabel* Label5;              // Szene um 90°
  PictureView* Image5;         // the information page's picture
  QLabel* Label6;              // Rahmen der Bahnebene
  QRadioButton* RadioButton1;  // frame "sichtbar"
  QRadioButton* RadioButton2;  // frame "unsichtbar"
  QLabel* Label7;              // um die Hochachse
  OutlineBox* Shape3;          // outline round the frame choice
  OutlineBox* Shape4;          // outline round the turn
  QTimer* Timer4;              // the orbit, 10 ms
  QFrame* Panel5;              // the orbit-shape panel
  QScrollBar* ScrollBar3;      // eccentricity
  QScrollBar* ScrollBar4;      // periastron angle
  QLabel* Label8;              // Lage der Ellipse ( Periastronwink.)
  QLabel* Label9;              // Exzentrizität der Ellipse
  QLineEdit* Edit3;            // eccentricity readout
  QLineEdit* Edit4;            // periastron readout
  QLabel* Label10;             // Binär-Pulsar · 2026, on the information page
  QPushButton* Button4;        // Clipboard
  QPushButton* Button5;        // Löschen, on the chart

  SimulationState& State() { return state_; }
  const SimulationState& State() const { return state_; }
  SceneSurface& Surface() { return surface_; }
  const VelocityChart& Chart() const { return chart_; }
  // The user's decimal separator, as the eccentricity readout and the measurements file show it.
  const std::string& DecimalSeparator() const { return decimalSeparator_; }

  // Every control with its words and its part, in keyboard order.
  ControlTable Controls();

  ZoomControl& Zoom() const { return *zoom_; }
  ChartExport& Export() const { return *export_; }
  ChartMenu& Menu() const { return *chartMenu_; }
  ChartReadout& Readout() const { return *readout_; }
  SlowMotion& Slow() const { return *slowMotion_; }
  ChartPrinting& Printing() const { return *printing_; }
  WindowCommands& Commands() const { return *commands_; }
  HelpPage& Help() const { return *help_; }
  SpokenWords& Words() const { return *words_; }

  // "Startwerte": the three orbit bars go back to their start-up positions, each through its
  // own change handler, as if moved there: inclination, then eccentricity, then periastron.
  void ShowStartValues();
  // "Alles auf Anfang": the window as the program starts it, through its handlers: the run
  // stopped, the information page closed, the frame shown, the bars at their start-up positions
  // and the chart cleared, then the buttons, the scene and the model as created and first
  // activated. The zoom and full screen stay.
  void BackToStartUp();

  void FormCreate(QObject* Sender);
  void FormActivate(QObject* Sender);
  void Button1Click(QObject* Sender);
  void Button3Click(QObject* Sender);
  void Button7Click(QObject* Sender);
  void Button2Click(QObject* Sender);
  void Timer4Timer(QObject* Sender);
  void ScrollBar1Change(QObject* Sender);
  void ScrollBar3Change(QObject* Sender);
  void ScrollBar4Change(QObject* Sender);
  void RadioButton1Click(QObject* Sender);
  void RadioButton2Click(QObject* Sender);
  void Button10Click(QObject* Sender);
  void Timer2Timer(QObject* Sender);
  void Button11Click(QObject* Sender);
  void Timer3Timer(QObject* Sender);
  void Button8Click(QObject* Sender);
  void Button9Click(QObject* Sender);
  void Button5Click(QObject* Sender);
  void Button4Click(QObject* Sender);

  // Runs one handler as the message loop would: errors that escape it are shown in a message
  // box, and the scene's marked regions are repainted when it has returned.
  using Handler = void (TForm1::*)(QObject*);
  void Dispatch(Handler handler, QObject* sender);

  // Repaints the marked regions and handles every pending event before returning.
  void ProcessMessages();

 signals:
  // A handler has run and what it changed is on the screen.
  void HandlerFinished();
  // An orbit tick has moved the stars and drawn its segment on the chart.
  void OrbitTickDrawn(const SimulationState& state);
  // The chart shows no curve any more.
  void ChartCleared();
  // "Start" began run `run`; "Stop" and "Weiter" stopped and resumed it.
  void RunStarted(int run);
  void RunStopped();
  void RunResumed();
  // The chart is on the clipboard.
  void ChartCopied();
  // The scene has come to rest, turned by 90° (`turned`) or back.
  void TurnEnded(bool turned);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void CreateControls();
  // Every control that Tab reaches, in the order it does.
  std::vector<QWidget*> KeyboardControls() const;
  QWidget* MakeControl(const LaidOutControl& laid, QWidget* parent);
  void BindHandlers();
  void AddHelpers(const ControlTable& controls);
  void ClearChart();
  void ShowError(const char* message);
  void RepaintMarkedRegions();
  void SetViewToRestAngle();
  void DrawTurnFrame();

  SimulationState state_;
  SceneSurface surface_;
  VelocityChart chart_;
  Scene scene_;
  std::string decimalSeparator_ = EnvironmentDecimalSeparator();

  // The helpers that add behaviour to the window. They go before the controls do: they watch
  // them, and the controls' destruction still sends events.
  std::unique_ptr<FirstActivation> firstActivation_;
  std::unique_ptr<RestoredWindowFitter> restoredWindowFitter_;
  std::unique_ptr<DialogFocusReturn> dialogFocusReturn_;
  std::unique_ptr<RememberedChoices> remembered_;
  std::unique_ptr<ZoomControl> zoom_;
  std::vector<std::unique_ptr<ReadoutEntry>> readoutEntries_;
  std::unique_ptr<ChartExport> export_;
  std::unique_ptr<ChartReadout> readout_;
  std::unique_ptr<SlowMotion> slowMotion_;
  std::unique_ptr<ChartPrinting> printing_;
  std::unique_ptr<WindowCommands> commands_;
  std::unique_ptr<ChartMenu> chartMenu_;
  std::unique_ptr<HelpPage> help_;
  std::unique_ptr<KeyboardAccess> keyboard_;
  std::unique_ptr<FocusMark> focusMark_;
  std::unique_ptr<SpokenWords> words_;
};
