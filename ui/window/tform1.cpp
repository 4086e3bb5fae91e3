// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/tform1.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <exception>

#include "sim/orbit.h"
#include "sim/readouts.h"
#include "ui/accessibility/dialogfocusreturn.h"
#include "ui/accessibility/keyboardaccess.h"
#include "ui/accessibility/popupactivation.h"
#include "ui/accessibility/readingtext.h"
#include "ui/accessibility/readoutentry.h"
#include "ui/classroom/chartexport.h"
#include "ui/classroom/chartmenu.h"
#include "ui/classroom/chartprinting.h"
#include "ui/classroom/chartreadout.h"
#include "ui/classroom/helppage.h"
#include "ui/classroom/rememberedchoices.h"
#include "ui/classroom/restoredwindowfitter.h"
#include "ui/classroom/slowmotion.h"
#include "ui/classroom/zoomcontrol.h"
#include "ui/platform/controlfaces.h"
#include "ui/platform/message.h"
#include "ui/widgets/focusmark.h"
#include "ui/widgets/outlinebox.h"
#include "ui/widgets/pictureview.h"
#include "ui/widgets/readoutedit.h"
#include "ui/window/firstactivation.h"
#include "ui/window/layoutplacement.h"
#include "ui/window/spokenwords.h"
#include "ui/window/windowcommands.h"
#include "view/bitmappicture.h"
#include "view/orbittimer.h"

namespace {

const QColor WindowColour(0x5D, 0x5D, 0x5D);
const QColor PanelColour(0x41, 0x41, 0x41);
const QColor FrameOutlineColour(0xC0, 0xC0, 0xC0);

// The size is in pixels, not points, so text keeps its proportion to the pixel layout whatever the
// screen's resolution setting. The sans-serif hint steers the choice if none of the listed faces
// is installed.
QFont ControlFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies(ControlFaces());
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void SetBackground(QWidget* widget, QColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  // The palette alone would not show: Qt leaves a plain child widget's background to its parent
  // unless auto-fill is on.
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QFrame* MakePanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  SetBackground(panel, PanelColour);
  return panel;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setAutoDefault(false);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  return label;
}

// Every readout takes typing: a value typed there applies on Return (ReadoutEntry).
QLineEdit* MakeReadout(QWidget* parent) { return new ReadoutEdit(parent); }

QScrollBar* MakeScrollBar(QWidget* parent, BarRange range) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  // The range goes first because setValue clamps to the range in force, and a new bar's is 0 to
  // 99: a start position of 120 set earlier would end up as 99.
  bar->setRange(range.minimum, range.maximum);
  bar->setValue(range.position);
  bar->setSingleStep(1);
  // With a page step of 1, a click in the trough moves the bar as little as a click on an arrow.
  bar->setPageStep(1);
  // A QScrollBar takes no focus by default; without this the keyboard could not reach it.
  bar->setFocusPolicy(Qt::StrongFocus);
  return bar;
}

QRadioButton* MakeRadioButton(QWidget* parent, const QString& caption, bool selected) {
  auto* radio = new QRadioButton(caption, parent);
  QPalette palette = radio->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  radio->setPalette(palette);
  radio->setChecked(selected);
  return radio;
}

QTimer* MakeTimer(QObject* parent, int milliseconds) {
  auto* timer = new QTimer(parent);
  timer->setInterval(milliseconds);
  // Qt's default coarse timers may be off by about 5 % of the interval; the precise type keeps to
  // the millisecond, so that the animations run evenly.
  timer->setTimerType(Qt::PreciseTimer);
  return timer;
}

// A readout too narrow for its text shows its beginning, not its end.
void ShowReadout(QLineEdit* readout, const std::string& text) {
  readout->setText(QString::fromStdString(text));
  // setText leaves the cursor at the end, and a line edit scrolls to keep its cursor in view.
  readout->setCursorPosition(0);
}

// Enabling a running timer changes nothing, its phase included.
void EnableTimer(QTimer* timer) {
  if (!timer->isActive()) timer->start();
}

}  // namespace

// The scene receives functions instead of values because neither the radio button nor the bar
// exists yet; nothing may call them before CreateControls has run. FormCreate reads the bars, so
// it follows too. BindHandlers comes after the controls have their start values, so setting those
// runs no handler. FormActivate is not called here but at the first activation, through the helper
// that AddHelpers makes.
TForm1::TForm1()
    : scene_{state_, surface_, [this] { return RadioButton1->isChecked(); },
             [this] { return ScrollBar1->value(); }} {
  CreateControls();
  const ControlTable controls = Controls();
  DescribeControls(controls);
  QWidget* previous = nullptr;
  for (QWidget* control : KeyboardControls()) {
    // Qt chains the order pair by pair: for A, B, C the calls are (A, B) and (B, C). Out of
    // sequence, a later call could undo an earlier one.
    if (previous) setTabOrder(previous, control);
    previous = control;
  }
  Button1->setFocus();
  FormCreate(this);
  BindHandlers();
  AddHelpers(controls);
}

// Defaulted here and not in the header, where the helpers are only forward-declared: destroying a
// unique_ptr needs the complete type, which this file's includes supply.
TForm1::~TForm1() = default;

// Finds each control by the object name MakeControl gave it, at any depth below the scroll area. A
// name in KeyboardOrder that no control bears would put a null pointer in the list.
std::vector<QWidget*> TForm1::KeyboardControls() const {
  std::vector<QWidget*> controls;
  for (const std::string_view name : KeyboardOrder())
    controls.push_back(centralWidget()->findChild<QWidget*>(LayoutText(name)));
  return controls;
}

void TForm1::CreateControls() {
  setWindowTitle(QStringLiteral("Binär-Pulsar PSR 1913+16"));
  // Children inherit this font; MakeControl replaces it where the layout gives a size of its own.
  setFont(ControlFont(11, false));
  SetBackground(this, WindowColour);
  // Kept whole where the screen holds it; else fitted into it, and the client area scrolls.
  setGeometry(FitIntoArea(RestoredWindowBounds, screen()->availableGeometry()));

  // On a screen smaller than the client area it scrolls.
  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  // A scroll area accepts focus by default and would then be a Tab stop of its own, outside the
  // order in KeyboardControls.
  scroller->setFocusPolicy(Qt::NoFocus);
  // Screen readers name them where a small screen shows them.
  scroller->horizontalScrollBar()->setAccessibleName(QStringLiteral("Fenster waagrecht verschieben"));
  scroller->verticalScrollBar()->setAccessibleName(QStringLiteral("Fenster senkrecht verschieben"));
  SetBackground(scroller->viewport(), WindowColour);
  // Made without a parent because setWidget takes ownership. Its fixed size makes the scroll area
  // show scroll bars in a smaller window instead of squeezing the controls.
  auto* client = new QWidget;
  client->setFixedSize(ClientWidth, ClientHeight);
  SetBackground(client, WindowColour);
  scroller->setWidget(client);
  setCentralWidget(scroller);

  // This picture is loaded at once; the two arrows are handed over as functions that load theirs
  // when called.
  surface_.SetPicture(SceneItem::Image2, LoadResourcePicture(QStringLiteral(":/assets/telescope.bmp")));
  surface_.SetPicture(SceneItem::Image3,
                      [] { return LoadResourcePicture(QStringLiteral(":/assets/arrow_right.bmp")); });
  surface_.SetPicture(SceneItem::Image4,
                      [] { return LoadResourcePicture(QStringLiteral(":/assets/arrow_left.bmp")); });
  surface_.SetPaintHandler([this] { PaintBox1Paint(scene_); });
  // A window that has just been created has never been painted.
  surface_.MarkRegion(QRect(0, 0, SceneSurface::Width, SceneSurface::Height));

  // A control's parent is looked up among those already made, so the layout must list a panel
  // before what stands on it. Otherwise the lookup gives null and the control is created outside
  // the window.
  for (const LaidOutControl& laid : WindowLayout)
    MakeControl(laid, laid.parent.empty() ? client : client->findChild<QWidget*>(LayoutText(laid.parent)));
  // The member's declared type decides the cast, so a layout entry of another kind fails like a
  // missing one. qFatal ends the program there, and the code after this block can use the members
  // without null checks.
  const auto control = [client]<typename Control>(Control*& member, const char* name) {
    member = dynamic_cast<Control*>(client->findChild<QWidget*>(QString::fromLatin1(name)));
    if (!member) qFatal("The layout has no control %s of its kind", name);
  };
  control(Image1, "Image1");
  control(Button5, "Button5");
  control(Panel1, "Panel1");
  control(Panel2, "Panel2");
  control(Shape3, "Shape3");
  control(Label1, "Label1");
  control(Label2, "Label2");
  control(Label5, "Label5");
  control(Label6, "Label6");
  control(Label7, "Label7");
  control(Shape4, "Shape4");
  control(Button1, "Button1");
  control(Button3, "Button3");
  control(Button2, "Button2");
  control(ScrollBar1, "ScrollBar1");
  control(Edit1, "Edit1");
  control(Button7, "Button7");
  control(Button8, "Button8");
  control(Button10, "Button10");
  control(Button11, "Button11");
  control(RadioButton1, "RadioButton1");
  control(RadioButton2, "RadioButton2");
  control(Button4, "Button4");
  control(Panel5, "Panel5");
  control(Label8, "Label8");
  control(Label9, "Label9");
  control(ScrollBar3, "ScrollBar3");
  control(ScrollBar4, "ScrollBar4");
  control(Edit3, "Edit3");
  control(Edit4, "Edit4");
  control(Panel3, "Panel3");
  control(Image5, "Image5");
  control(Label10, "Label10");
  control(Button9, "Button9");

  Timer2 = MakeTimer(this, 50);
  Timer3 = MakeTimer(this, 50);
  Timer4 = MakeTimer(this, 10);
}

// Builds the widget for the entry's kind, then applies what all kinds share: name, font, place and
// visibility. A new ControlKind needs its own case, since the lines after the switch use the
// pointer unchecked.
QWidget* TForm1::MakeControl(const LaidOutControl& laid, QWidget* parent) {
  const QString caption = LayoutText(laid.caption);
  QWidget* control = nullptr;
  switch (laid.kind) {
    case ControlKind::SceneView:
      control = new PictureView(surface_.Screen(), parent);
      break;
    case ControlKind::ChartView:
      control = new PictureView(chart_.Picture(), parent);
      break;
    case ControlKind::PageView:
      control = new PictureView(QStringLiteral(":/assets/info.jpg"), parent,
                                QStringLiteral(":/assets/info_3x.png"));
      break;
    case ControlKind::Panel:
      control = MakePanel(parent);
      break;
    case ControlKind::Outline:
      control = new OutlineBox(FrameOutlineColour, parent);
      break;
    case ControlKind::Button:
      control = MakeButton(parent, caption);
      break;
    case ControlKind::Label:
      control = MakeLabel(parent, caption);
      break;
    case ControlKind::ScrollBar:
      control = MakeScrollBar(parent, laid.range);
      break;
    case ControlKind::Readout:
      control = MakeReadout(parent);
      break;
    case ControlKind::RadioButton:
      control = MakeRadioButton(parent, caption, laid.selected);
      break;
  }
  // Lookups go by this name: the parents and members in CreateControls, the Tab order in
  // KeyboardControls and the start positions in ShowStartValues.
  control->setObjectName(LayoutText(laid.name));
  // A size of 0 means that the control keeps its inherited font; the entry's bold flag then has no
  // effect.
  if (laid.fontPixels != 0) control->setFont(ControlFont(laid.fontPixels, laid.bold));
  PlaceAsLaidOut(*control, laid);
  if (laid.hidden) control->hide();
  return control;
}

// Additions for the classroom and for keyboard and screen-reader users; at 100 % outside full
// screen and with no control focused they change nothing that shows. Each listens to the
// window's signals, so their order here does not matter, but the zoom takes the layout as the
// controls have it now.
void TForm1::AddHelpers(const ControlTable& controls) {
  // Only the first activation counts: switching to another program and back runs nothing.
  firstActivation_ =
      std::make_unique<FirstActivation>(*this, [this] { Dispatch(&TForm1::FormActivate, this); });
  restoredWindowFitter_ = std::make_unique<RestoredWindowFitter>(*this);
  dialogFocusReturn_ = std::make_unique<DialogFocusReturn>(*this);

  // Made before the zoom, the export and the slow motion, which receive a plain pointer to it. It
  // is also declared before them, so it is destroyed after them.
  remembered_ = std::make_unique<RememberedChoices>();
  zoom_ =
      std::make_unique<ZoomControl>(*this, *static_cast<QScrollArea*>(centralWidget()), remembered_.get());
  for (PictureView* picture : {Panel1, Image1, Image5})
    connect(zoom_.get(), &ZoomControl::Zoomed, picture, &PictureView::SetScale);

  // The separator is passed as a function, here and to the chart readout and the printing, so that
  // each call gets the present one: changeEvent may replace it while the window is open.
  export_ = std::make_unique<ChartExport>(
      chart_, state_, *this, [this] { return decimalSeparator_; }, remembered_.get());

  // The readouts take typing.
  for (const ControlDescription& control : controls) {
    // The cast gives null for a missing partner or one that is not a line edit, so only bars with
    // a readout get an entry.
    auto* readout = qobject_cast<QLineEdit*>(control.partner);
    if (control.role == ControlRole::ScrollBar && readout)
      readoutEntries_.push_back(std::make_unique<ReadoutEntry>(
          *readout, *static_cast<QScrollBar*>(control.widget), control.readout));
  }
  readout_ = std::make_unique<ChartReadout>(*Image1, state_, chart_, [this] { return decimalSeparator_; });
  connect(zoom_.get(), &ZoomControl::Zoomed, readout_.get(), &ChartReadout::SetScale);
  connect(this, &TForm1::ChartCleared, readout_.get(), &ChartReadout::Forget);

  // In the control panel's free strip between its frame choice and the orbit-shape panel.
  auto* slowMotionSign = new SlowMotionSign(*Panel2, QRect(24, 196, 290, 14));
  connect(zoom_.get(), &ZoomControl::Zoomed, slowMotionSign, &SlowMotionSign::SetScale);
  slowMotion_ = std::make_unique<SlowMotion>(*Timer4, remembered_.get(), slowMotionSign);
  slowMotion_->RestoreRemembered();
  printing_ = std::make_unique<ChartPrinting>(chart_, state_, *this, [this] { return decimalSeparator_; });

  // Where two buttons name each other as partner, the table holds the pair twice, for instance
  // Button3 with Button7 and Button7 with Button3. The address comparison lets one of the two
  // through. Which button comes first depends on memory addresses, so the order within a pair
  // means nothing.
  std::vector<ButtonPair> pairs;
  for (const ControlDescription& control : controls) {
    // Each pair once.
    if (control.role == ControlRole::PairedButton && control.widget < control.partner)
      pairs.emplace_back(static_cast<QPushButton*>(control.widget),
                         static_cast<QPushButton*>(control.partner));
  }
  keyboard_ = std::make_unique<KeyboardAccess>(*this, KeyboardControls(), pairs,
                                               CoveringPage{Panel3, Button8, Button9});
  // The information page's words for screen readers, under its picture.
  LayTextUnderWhenShown(Image5, QStringLiteral("Erklärungen"), InfoPageWords(),
                        [this](QTextEdit* words) { keyboard_->SetReading(words); });
  // Several handlers hide the button just pressed, as Button3Click does with Button3. The focus is
  // therefore settled after the handler, once its successor is visible.
  connect(this, &TForm1::HandlerFinished, keyboard_.get(), &KeyboardAccess::SettleFocus);
  focusMark_ = std::make_unique<FocusMark>(this);
  connect(zoom_.get(), &ZoomControl::Zoomed, focusMark_.get(), &FocusMark::SetScale);

  // Comes before the chart menu and the help page, which are built from its actions.
  commands_ = std::make_unique<WindowCommands>(*this);
  chartMenu_ = std::make_unique<ChartMenu>(*Image1, commands_->MenuEntries(), commands_->Action(u"help"));
  help_ = std::make_unique<HelpPage>(*this, commands_->Actions());
  words_ = std::make_unique<SpokenWords>(*this);
  // Connected once words_ exists, because the notice is both shown and spoken.
  connect(remembered_.get(), &RememberedChoices::NotKept, this, [this] {
    const QString notice =
        QStringLiteral("Diese Einstellung konnte nicht für den nächsten Start gespeichert werden.");
    QToolTip::showText(mapToGlobal(rect().center()), notice, this);
    words_->Say(notice);
  });
  QuietenPopupActivation(this);
  // Comes last, when every receiver of Zoomed above is connected: a remembered zoom restored
  // earlier would miss those connected after it.
  zoom_->RestoreRemembered();
}

void TForm1::BindHandlers() {
  const auto onClick = [this](QPushButton* button, Handler handler) {
    connect(button, &QPushButton::clicked, this, [this, button, handler] { Dispatch(handler, button); });
  };
  onClick(Button1, &TForm1::Button1Click);
  onClick(Button3, &TForm1::Button3Click);
  onClick(Button7, &TForm1::Button7Click);
  onClick(Button2, &TForm1::Button2Click);
  onClick(Button10, &TForm1::Button10Click);
  onClick(Button11, &TForm1::Button11Click);
  onClick(Button8, &TForm1::Button8Click);
  onClick(Button9, &TForm1::Button9Click);
  onClick(Button5, &TForm1::Button5Click);
  onClick(Button4, &TForm1::Button4Click);

  const auto onTimer = [this](QTimer* timer, Handler handler) {
    connect(timer, &QTimer::timeout, this, [this, timer, handler] { Dispatch(handler, timer); });
  };
  onTimer(Timer2, &TForm1::Timer2Timer);
  onTimer(Timer3, &TForm1::Timer3Timer);
  onTimer(Timer4, &TForm1::Timer4Timer);

  const auto onChange = [this](QScrollBar* bar, Handler handler) {
    // valueChanged fires only on a real change, whether by mouse, keyboard or setValue. Setting a
    // bar to the value it already has runs no handler.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar, handler] { Dispatch(handler, bar); });
  };
  onChange(ScrollBar1, &TForm1::ScrollBar1Change);
  onChange(ScrollBar3, &TForm1::ScrollBar3Change);
  onChange(ScrollBar4, &TForm1::ScrollBar4Change);

  // A radio button's handler runs only when it becomes selected.
  const auto onSelect = [this](QRadioButton* radio, Handler handler) {
    // toggled also fires for setChecked, which BackToStartUp relies on, whereas clicked would not.
    // When the choice moves, both buttons emit it, and the one that lost the selection is dropped
    // here.
    connect(radio, &QRadioButton::toggled, this, [this, radio, handler](bool selected) {
      if (selected) Dispatch(handler, radio);
    });
  };
  onSelect(RadioButton1, &TForm1::RadioButton1Click);
  onSelect(RadioButton2, &TForm1::RadioButton2Click);
}

// The repaint and HandlerFinished follow even when the handler threw, so whatever it changed
// before the error still reaches the screen. Calls can nest: a handler that moves a bar or lets
// events run causes further Dispatch calls, each with its own repaint and signal, before the outer
// one ends.
void TForm1::Dispatch(Handler handler, QObject* sender) {
  try {
    (this->*handler)(sender);
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
  RepaintMarkedRegions();
  emit HandlerFinished();
}

void TForm1::ShowError(const char* message) {
  ShowMessage(*this, QMessageBox::Critical, windowTitle(), QString::fromUtf8(message));
}

// The surface repaints first, as this can add to the rectangles that are then passed to the
// scene's widget. The chart has no such step; only its changed area, if there is one, goes to its
// widget.
void TForm1::RepaintMarkedRegions() {
  surface_.RepaintMarkedRegions();
  surface_.TakeChangedRects([this](const QRect& changed) { Panel1->ShowChanged(changed); });
  if (const QRect changed = chart_.TakeChanged(); !changed.isEmpty()) Image1->ShowChanged(changed);
}

// Pending clicks and timer ticks run inside this call, so other handlers may have changed state_
// or the buttons by the time it returns. A caller must bring its own state in order first, as
// Timer2Timer does by stopping its timer.
void TForm1::ProcessMessages() {
  RepaintMarkedRegions();
  QApplication::processEvents();
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    decimalSeparator_ = EnvironmentDecimalSeparator();
    // Of the three readouts only the eccentricity is formatted with the separator, so it alone is
    // rewritten.
    ShowReadout(Edit3, EccentricityText(state_, decimalSeparator_));
  }
  QMainWindow::changeEvent(event);
}

// ---- start-up -------------------------------------------------------------------------------

void TForm1::FormCreate(QObject*) {
  // The bars are the source of the start values, so they must stand at their start positions when
  // this runs. The inclination is left to FormActivate.
  InitSimulation(state_, ScrollBar3->value(), ScrollBar4->value());
  ShowReadout(Edit3, EccentricityText(state_, decimalSeparator_));
  ShowReadout(Edit4, PeriastronText(state_));
  // Double buffering needs nothing here: the scene and the window are always composed off-screen.
  surface_.SetSize(SceneItem::Shape2, 16, 16);
  surface_.SetSize(SceneItem::Shape1, 16, 16);
  PlaceBothMarkers(scene_);
  // Keeps the chart as it looks now; ClearChart brings this picture back. No curve may be on it at
  // this point, or clearing would restore that curve too.
  chart_.SaveChartBackground(state_);
}

void TForm1::FormActivate(QObject*) {
  SetInclinationDegrees(state_, ScrollBar1->value());
  ShowReadout(Edit1, InclinationText(ScrollBar1->value()));
  ResetMasses(state_);
  // Repaints what is marked before the tracks are drawn. They are not part of the scene's retained
  // content, so a repaint coming after them would wipe them out.
  ProcessMessages();
  DrawOrbitTracks(scene_);
}

// ---- shared steps ---------------------------------------------------------------------------

void TForm1::ClearChart() {
  chart_.RestoreChart(state_);
  emit ChartCleared();
}

void TForm1::SetViewToRestAngle() {
  // Sets one of the two end positions, π/2 when turned and 0 when not, whatever angle an animation
  // has reached.
  state_.ViewTurn = state_.SceneTurned ? static_cast<double>(HalfPi) : 0.0;
}

// ---- run control ----------------------------------------------------------------------------

void TForm1::Button1Click(QObject*) {
  ++state_.StartCount;
  // Odd runs draw in black and even ones in blue: run 1 black, run 2 blue, run 3 black again.
  state_.ChartPenColor = state_.StartCount % 2 != 0 ? TraceBlack : TraceBlue;
  SetViewToRestAngle();
  // Clears the previous tracks and frame, so the frame and the new tracks have to be drawn after
  // it.
  surface_.Refresh();
  if (RadioButton1->isChecked()) DrawPlaneFrame(scene_);
  DrawOrbitTracks(scene_);
  Button7->setVisible(false);
  Button3->setVisible(true);
  state_.ChartTime = 0;
  // Every run begins at true anomaly π, the apastron, and at chart time 0, so curves of successive
  // runs start at the same phase and can be compared.
  state_.TrueAnomaly = static_cast<double>(Pi);
  // Pressed during a run, Start begins a new run while the timer simply ticks on.
  EnableTimer(Timer4);
  emit RunStarted(state_.StartCount);
}

void TForm1::Button3Click(QObject*) {
  // ChartTime and TrueAnomaly keep their values, which is what lets Button7Click carry on from
  // this point.
  Timer4->stop();
  DrawOrbitTracks(scene_);
  Button3->setVisible(false);
  Button7->setVisible(true);
  emit RunStopped();
}

void TForm1::Button7Click(QObject*) {
  // Unlike Button1Click, this leaves the run count, pen colour, chart time and anomaly alone, so
  // the curve continues where it stopped and in the same colour.
  SetViewToRestAngle();
  surface_.Refresh();
  if (RadioButton1->isChecked()) DrawPlaneFrame(scene_);
  EnableTimer(Timer4);
  DrawOrbitTracks(scene_);
  Button7->setVisible(false);
  Button3->setVisible(true);
  emit RunResumed();
}

void TForm1::Button2Click(QObject*) {
  // Stopped first, so that no further orbit tick is drawn while the window closes.
  Timer4->stop();
  close();
}

void TForm1::Timer4Timer(QObject*) {
  OrbitTimerTick(scene_, chart_);
  emit OrbitTickDrawn(state_);
}

// ---- scene and parameter controls -----------------------------------------------------------

void TForm1::ScrollBar1Change(QObject*) {
  ShowReadout(Edit1, InclinationText(ScrollBar1->value()));
  SetInclinationDegrees(state_, ScrollBar1->value());
  surface_.Refresh();
  // The resting angles are those of SetViewToRestAngle, but here the frame is redrawn in the
  // unturned view only.
  if (state_.SceneTurned) {
    state_.ViewTurn = static_cast<double>(HalfPi);
  } else {
    state_.ViewTurn = 0;
    if (RadioButton1->isChecked()) DrawPlaneFrame(scene_);
  }
}

void TForm1::ScrollBar3Change(QObject*) {
  // A new eccentricity removes the curves from the chart; ScrollBar4Change, for the periastron
  // angle, leaves them standing.
  ClearChart();
  SetEccentricityPercent(state_, ScrollBar3->value());
  SetPeriastronDegrees(state_, ScrollBar4->value());
  ShowReadout(Edit3, EccentricityText(state_, decimalSeparator_));
  surface_.Refresh();
  // The bodies are recomputed from the new parameters before the markers are placed, otherwise the
  // markers would still stand on the old orbit.
  RecomputeBodies(state_);
  PlaceBothMarkers(scene_);
  DrawOrbitTracks(scene_);
}

void TForm1::ScrollBar4Change(QObject*) {
  SetPeriastronDegrees(state_, ScrollBar4->value());
  SetEccentricityPercent(state_, ScrollBar3->value());
  ShowReadout(Edit4, PeriastronText(state_));
  surface_.Refresh();
  RecomputeBodies(state_);
  PlaceBothMarkers(scene_);
  DrawOrbitTracks(scene_);
}

void TForm1::RadioButton1Click(QObject*) {
  surface_.Refresh();
  // Needs no check of RadioButton1, since this handler runs only when that button has become
  // selected.
  DrawPlaneFrame(scene_);
  AdvanceBodies(state_);
  PlaceBothMarkers(scene_);
  DrawOrbitTracks(scene_);
}

void TForm1::RadioButton2Click(QObject*) {
  // Refreshing without drawing the frame again is what makes it disappear.
  surface_.Refresh();
  AdvanceBodies(state_);
  PlaceBothMarkers(scene_);
  DrawOrbitTracks(scene_);
}

void TForm1::Button10Click(QObject*) {
  state_.ViewTurn = 0;
  // Set when the turn begins, not when it ends, so it tells where the scene is heading. If Start
  // is pressed half-way, SetViewToRestAngle jumps to π/2; the next Timer2 tick draws that view,
  // steps past the limit and ends the turn.
  state_.SceneTurned = true;
  surface_.SetVisible(SceneItem::Image3, true);
  surface_.SetVisible(SceneItem::Image4, false);
  Button10->setVisible(false);
  Button11->setVisible(true);
  // Shown at once but disabled until Timer2Timer finishes, so the turn back cannot start while
  // this one is running.
  Button11->setEnabled(false);
  EnableTimer(Timer2);
}

// One frame of either turn animation, at the present ViewTurn.
void TForm1::DrawTurnFrame() {
  SetInclinationDegrees(state_, ScrollBar1->value());
  surface_.Refresh();
  if (RadioButton1->isChecked()) DrawPlaneFrame(scene_);
  PlaceBothMarkers(scene_);
  DrawOrbitTracks(scene_);
  StackMarkers(scene_);
}

void TForm1::Timer2Timer(QObject*) {
  DrawTurnFrame();
  // Steps after drawing: the first tick draws 0, the second π/100, and so on up to about π/2. That
  // takes some 50 ticks, or 2.5 seconds. ViewTurn is left slightly past π/2 until another handler
  // sets it.
  state_.ViewTurn = static_cast<double>(state_.ViewTurn + PiOver100);
  if (state_.ViewTurn > HalfPi) {
    surface_.SetVisible(SceneItem::Image3, false);
    surface_.SetVisible(SceneItem::Image4, false);
    // Must precede ProcessMessages, which could otherwise deliver another tick of this timer
    // inside the present one.
    Timer2->stop();
    ProcessMessages();
    Button11->setEnabled(true);
    surface_.Refresh();
    DrawOrbitTracks(scene_);
    emit TurnEnded(true);
  }
}

void TForm1::Button11Click(QObject*) {
  state_.ViewTurn = static_cast<double>(HalfPi);
  // As in Button10Click, the flag already names the destination, here the unturned view.
  state_.SceneTurned = false;
  surface_.SetVisible(SceneItem::Image4, true);
  surface_.SetVisible(SceneItem::Image3, false);
  Button11->setVisible(false);
  Button10->setVisible(true);
  Button10->setEnabled(false);
  EnableTimer(Timer3);
}

void TForm1::Timer3Timer(QObject*) {
  DrawTurnFrame();
  // From π/2, some 50 steps lead to about 0, and the tick after that draws this view before
  // stepping to about −π/100. With 0 as the limit, a rounding error just below it could end the
  // animation before the unturned view was drawn.
  state_.ViewTurn = static_cast<double>(state_.ViewTurn - PiOver100);
  // Compared with the extended π/100: −π/100 rounded to a double already counts as below it.
  if (state_.ViewTurn < -PiOver100) {
    surface_.SetVisible(SceneItem::Image3, false);
    surface_.SetVisible(SceneItem::Image4, false);
    Timer3->stop();
    Button10->setEnabled(true);
    emit TurnEnded(false);
  }
}

void TForm1::Button8Click(QObject*) { Panel3->setVisible(true); }

void TForm1::Button9Click(QObject*) {
  Panel3->setVisible(false);
  // The uncovered scene is repainted from its retained content only: its tracks are gone.
  surface_.MarkRegion(QRect(0, 0, SceneSurface::Width, SceneSurface::Height));
  // Has to come between marking and drawing: left to Dispatch, the repaint would follow the tracks
  // and remove them again.
  ProcessMessages();
  PlaceBothMarkers(scene_);
  DrawOrbitTracks(scene_);
}

void TForm1::Button5Click(QObject*) { ClearChart(); }

void TForm1::ShowStartValues() {
  // Each bar that moves runs its change handler through Dispatch before the next one is set. A bar
  // already at its start position runs nothing.
  for (QScrollBar* bar : {ScrollBar1, ScrollBar3, ScrollBar4})
    bar->setValue(LaidOut(bar->objectName().toStdString()).range.position);
}

void TForm1::BackToStartUp() {
  // The timers are halted directly, so the closing steps of Timer2Timer and Timer3Timer do not
  // run; the buttons and arrows are put right further down.
  Timer2->stop();
  Timer3->stop();
  // Goes through the handler so that listeners hear RunStopped, and only during a run, so that no
  // stop is reported for an idle window.
  if (Timer4->isActive()) Dispatch(&TForm1::Button3Click, Button3);
  if (Panel3->isVisible()) Dispatch(&TForm1::Button9Click, Button9);
  RadioButton1->setChecked(true);
  ShowStartValues();
  // Needed besides ShowStartValues, because an eccentricity bar already at its start position does
  // not clear the chart.
  Dispatch(&TForm1::Button5Click, Button5);

  // A turn back that was cut short has left Button10 disabled, so it is enabled here as well as
  // shown.
  for (QPushButton* shown : {Button3, Button10}) {
    shown->setVisible(true);
    shown->setEnabled(true);
  }
  Button7->setVisible(false);
  Button11->setVisible(false);
  Button11->setEnabled(true);
  surface_.SetVisible(SceneItem::Image3, false);
  surface_.SetVisible(SceneItem::Image4, false);
  // The markers in the paint order they were created in: each brought to the front in turn.
  for (const SceneItem item : SceneSurface().PaintOrder()) surface_.BringToFront(item);

  // The model zero-filled, as at program start, then created and first activated again; the
  // cleared chart is its start-up picture, which FormCreate keeps as the background again. The
  // frame's turned corners stay: the scene turns them again only for other angles than they were
  // turned for, and drawn at those they are the same.
  const FrameTable turnedCorners = state_.FrameCornersView;
  // This also resets the run count and the turned flag, so the next Start is run 1 again, with a
  // black curve in the unturned view.
  state_ = SimulationState{};
  state_.FrameCornersView = turnedCorners;
  // Reads the bars, which ShowStartValues has already put back. It is called directly because the
  // Dispatch of FormActivate below does the repaint and sends HandlerFinished for both.
  FormCreate(this);
  surface_.MarkRegion(QRect(0, 0, SceneSurface::Width, SceneSurface::Height));
  // Called explicitly because firstActivation_ responds only to the window's first activation. Its
  // ProcessMessages repaints the whole scene marked above before the tracks are drawn.
  Dispatch(&TForm1::FormActivate, this);
  // The focus on "Start", with its ring, as when the window first became active.
  Button1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Button4Click(QObject*) {
  chart_.CopyChartToClipboard();
  emit ChartCopied();
}
