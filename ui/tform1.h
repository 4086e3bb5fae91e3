// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every control at its place, the start-up and all event handlers.
// Each handler takes the sender, ignores it and runs a fixed sequence of state changes and calls.
// All of them run through Dispatch, which stands in for the platform's message loop: after each
// handler the scene's marked regions are repainted, and an escaped error is shown to the user.

#include <QImage>
#include <QMainWindow>
#include <memory>
#include <string>

#include "decimalseparator.h"
#include "scenedrawing.h"
#include "scenesurface.h"
#include "simulationstate.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class KeyboardAccess;
class OutlineBox;
class PictureView;

class TForm1 : public QMainWindow {
 public:
  TForm1();
  ~TForm1() override;

  // The window's components, in declaration order. Shape1, Shape2, PaintBox1 and the scene
  // pictures Image2 to Image4 are items of the scene surface, not widgets of their own.
  PictureView* Panel1;
  PictureView* Image1;
  QFrame* Panel2;
  QPushButton* Button1;
  QPushButton* Button3;
  QPushButton* Button2;
  QScrollBar* ScrollBar1;
  QLineEdit* Edit1;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Button7;
  QPushButton* Button8;
  QFrame* Panel3;
  QPushButton* Button9;
  QPushButton* Button10;
  QPushButton* Button11;
  QTimer* Timer2;
  QTimer* Timer3;
  QLabel* Label5;
  PictureView* Image5;
  QLabel* Label6;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QLabel* Label7;
  OutlineBox* Shape3;
  OutlineBox* Shape4;
  QTimer* Timer4;
  QFrame* Panel5;
  QScrollBar* ScrollBar3;
  QScrollBar* ScrollBar4;
  QLabel* Label8;
  QLabel* Label9;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLabel* Label10;
  QPushButton* Button4;
  QPushButton* Button5;

  SimulationState& State() { return state_; }
  SceneSurface& Surface() { return surface_; }
  const QImage& Chart() const { return chart_; }
  // The user's decimal separator, as the eccentricity readout shows it.
  const std::string& DecimalSeparator() const { return decimalSeparator_; }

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
  // box, and the scene's marked regions are repainted when it has returned. Then a focus that
  // a hidden button lost goes to the button shown in its place.
  using Handler = void (TForm1::*)(QObject*);
  void Dispatch(Handler handler, QObject* sender);

  // Repaints the marked regions and handles every pending event before returning.
  void ProcessMessages();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void CreateControls();
  void BindHandlers();
  void ShowError(const char* message);
  void RepaintMarkedRegions();
  void SetViewToRestAngle();
  void DrawTurnFrame();

  SimulationState state_;
  SceneSurface surface_;
  QImage chart_;
  QRect chartChanged_;  // chart pixels changed since the chart control last copied them
  Scene scene_;
  std::string decimalSeparator_ = EnvironmentDecimalSeparator();
  // Goes before the controls do: its event filters read them, and their destruction sends events.
  std::unique_ptr<KeyboardAccess> keyboard_;
};
