// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/tform1.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <exception>

#include "sim/orbit.h"
#include "sim/readouts.h"
#include "ui/accessibility/announcer.h"
#include "ui/accessibility/dialogfocusreturn.h"
#include "ui/accessibility/keyboardaccess.h"
#include "ui/accessibility/popupactivation.h"
#include "ui/accessibility/readingtext.h"
#include "ui/accessibility/readoutentry.h"
#include "ui/classroom/chartexport.h"
#include "ui/classroom/chartmenu.h"
#include "ui/classroom/chartprinting.h"
#include "ui/classroom/chartreadout.h"
#include "ui/classroom/restoredwindowfitter.h"
#include "ui/classroom/slowmotion.h"
#include "ui/classroom/zoomcontrol.h"
#include "ui/widgets/focusmark.h"
#include "ui/widgets/outlinebox.h"
#include "ui/widgets/pictureview.h"
#include "ui/window/firstactivation.h"
#include "view/bitmappicture.h"
#include "view/orbittimer.h"

namespace {

const QColor WindowColour(0x5D, 0x5D, 0x5D);
const QColor PanelColour(0x41, 0x41, 0x41);
const QColor FrameOutlineColour(0xC0, 0xC0, 0xC0);

// Positions of the inclination, eccentricity and periastron bars at start-up.
constexpr int StartInclination = 45, StartEccentricity = 62, StartPeriastron = -1;

// The controls' face where the machine has it, else the closest sans-serif faces of the same widths.
QFont ControlFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void SetBackground(QWidget* widget, QColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QFrame* MakePanel(QWidget* parent, QRect geometry, QColor colour) {
  auto* panel = new QFrame(parent);
  panel->setGeometry(geometry);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  SetBackground(panel, colour);
  return panel;
}

QPushButton* MakeButton(QWidget* parent, QRect geometry, const QFont& font) {
  auto* button = new QPushButton(parent);
  button->setGeometry(geometry);
  button->setFont(font);
  button->setAutoDefault(false);
  return button;
}

// Sized to its text when it gets one.
QLabel* MakeLabel(QWidget* parent, QPoint place, const QFont& font) {
  auto* label = new QLabel(parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  label->move(place);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, QRect geometry, const QFont& font, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(geometry);
  edit->setFont(font);
  edit->setReadOnly(readOnly);
  edit->setStyleSheet(
      QStringLiteral("QLineEdit { border: 1px solid #000000; background: #FFFFFF; "
                     "color: #000000; padding: 0 1px; }"));
  return edit;
}

QScrollBar* MakeScrollBar(QWidget* parent, QRect geometry, int minimum, int maximum, int position) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setGeometry(geometry);
  bar->setRange(minimum, maximum);
  bar->setValue(position);
  bar->setSingleStep(1);
  bar->setPageStep(1);
  bar->setFocusPolicy(Qt::StrongFocus);
  return bar;
}

QRadioButton* MakeRadioButton(QWidget* parent, QRect geometry, const QFont& font) {
  auto* radio = new QRadioButton(parent);
  radio->setGeometry(geometry);
  radio->setFont(font);
  QPalette palette = radio->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  radio->setPalette(palette);
  return radio;
}

QTimer* MakeTimer(QObject* parent, int milliseconds) {
  auto* timer = new QTimer(parent);
  timer->setInterval(milliseconds);
  timer->setTimerType(Qt::PreciseTimer);
  return timer;
}

// A readout too narrow for its text shows its beginning, not its end.
void ShowReadout(QLineEdit* readout, const std::string& text) {
  readout->setText(QString::fromStdString(text));
  readout->setCursorPosition(0);
}

// Enabling a running timer changes nothing, its phase included.
void EnableTimer(QTimer* timer) {
  if (!timer->isActive()) timer->start();
}

}  // namespace

TForm1::TForm1()
    : scene_{state_, surface_, [this] { return RadioButton1->isChecked(); },
             [this] { return ScrollBar1->value(); }} {
  CreateControls();
  const ControlTable controls = Controls();
  DescribeControls(controls);
  QWidget* previous = nullptr;
  for (const ControlDescription& control : controls) {
    if (!TakesFocus(control)) continue;
    if (previous) setTabOrder(previous, control.widget);
    previous = control.widget;
  }
  Button1->setFocus();
  FormCreate(this);
  BindHandlers();
  AddHelpers(controls);
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  setWindowTitle(QStringLiteral("Binär-Pulsar PSR 1913+16"));
  setFont(ControlFont(11, false));
  SetBackground(this, WindowColour);
  // Kept whole where the screen holds it; else fitted into it, and the client area scrolls.
  setGeometry(FitIntoArea(RestoredWindowBounds, screen()->availableGeometry()));

  // The controls need a client area of 1009 × 705; on a smaller screen the area scrolls.
  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  SetBackground(scroller->viewport(), WindowColour);
  auto* client = new QWidget;
  client->setFixedSize(1009 + 8, 705 + 8);
  SetBackground(client, WindowColour);
  scroller->setWidget(client);
  setCentralWidget(scroller);

  const QFont regular13 = ControlFont(13, false);
  const QFont bold13 = ControlFont(13, true);

  // Direct children of the window, in creation order: later ones lie above earlier ones.
  Image1 = new PictureView(chart_.Picture(), client);
  Image1->setGeometry(520, 8, 488, 409);
  Button5 = MakeButton(client, {928, 392, 75, 21}, ControlFont(11, false));

  surface_.SetPicture(SceneItem::Image2, LoadResourcePicture(QStringLiteral(":/assets/telescope.bmp")));
  surface_.SetPicture(SceneItem::Image3, LoadResourcePicture(QStringLiteral(":/assets/arrow_right.bmp")));
  surface_.SetPicture(SceneItem::Image4, LoadResourcePicture(QStringLiteral(":/assets/arrow_left.bmp")));
  surface_.SetPaintHandler([this] { PaintBox1Paint(scene_); });
  // A window that has just been created has never been painted.
  surface_.MarkRegion(QRect(0, 0, SceneSurface::Width, SceneSurface::Height));
  Panel1 = new PictureView(surface_.Screen(), client);
  Panel1->setGeometry(8, 8, SceneSurface::Width, SceneSurface::Height);

  Panel2 = MakePanel(client, {520, 424, 488, 265}, PanelColour);
  Shape3 = new OutlineBox(FrameOutlineColour, Panel2);
  Shape3->setGeometry(16, 136, 289, 57);
  Label1 = MakeLabel(Panel2, {24, 16}, bold13);
  Label2 = MakeLabel(Panel2, {152, 16}, regular13);
  Label5 = MakeLabel(Panel2, {24, 80}, bold13);
  Label6 = MakeLabel(Panel2, {24, 156}, bold13);
  Label7 = MakeLabel(Panel2, {24, 104}, bold13);
  Shape4 = new OutlineBox(FrameOutlineColour, Panel2);
  Shape4->setGeometry(16, 72, 289, 57);
  Button1 = MakeButton(Panel2, {336, 20, 129, 25}, bold13);
  Button3 = MakeButton(Panel2, {336, 60, 129, 25}, bold13);
  Button2 = MakeButton(Panel2, {336, 180, 129, 25}, bold13);
  ScrollBar1 = MakeScrollBar(Panel2, {24, 40, 225, 12}, -90, 90, StartInclination);
  Edit1 = MakeEdit(Panel2, {264, 36, 41, 22}, bold13, false);
  Button7 = MakeButton(Panel2, {336, 60, 129, 25}, bold13);
  Button7->hide();
  Button8 = MakeButton(Panel2, {336, 140, 129, 25}, bold13);
  Button10 = MakeButton(Panel2, {160, 84, 113, 25}, bold13);
  Button11 = MakeButton(Panel2, {168, 84, 113, 25}, bold13);
  Button11->hide();
  RadioButton1 = MakeRadioButton(Panel2, {216, 144, 73, 17}, regular13);
  RadioButton2 = MakeRadioButton(Panel2, {216, 168, 81, 17}, regular13);
  RadioButton1->setChecked(true);
  Button4 = MakeButton(Panel2, {336, 100, 129, 25}, bold13);

  Panel5 = MakePanel(client, {520, 637, 489, 68}, PanelColour);
  Label8 = MakeLabel(Panel5, {240, 8}, bold13);
  Label9 = MakeLabel(Panel5, {16, 8}, bold13);
  ScrollBar3 = MakeScrollBar(Panel5, {16, 38, 161, 12}, 0, 70, StartEccentricity);
  ScrollBar4 = MakeScrollBar(Panel5, {240, 38, 185, 12}, -180, 180, StartPeriastron);
  Edit3 = MakeEdit(Panel5, {184, 31, 33, 22}, bold13, true);
  Edit4 = MakeEdit(Panel5, {432, 31, 33, 22}, bold13, true);

  Panel3 = MakePanel(client, {8, 8, 1001, 697}, PanelColour);
  Image5 =
      new PictureView(QStringLiteral(":/assets/info.jpg"), Panel3, QStringLiteral(":/assets/info_3x.png"));
  Image5->setGeometry(96, 8, 799, 630);
  Label10 = MakeLabel(Panel3, {840, 664}, regular13);
  Button9 = MakeButton(Panel3, {416, 648, 153, 25}, bold13);
  Panel3->hide();

  Timer2 = MakeTimer(this, 50);
  Timer3 = MakeTimer(this, 50);
  Timer4 = MakeTimer(this, 10);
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

  zoom_ = std::make_unique<ZoomControl>(*this, *static_cast<QScrollArea*>(centralWidget()));
  for (PictureView* picture : {Panel1, Image1, Image5})
    connect(zoom_.get(), &ZoomControl::Zoomed, picture, &PictureView::SetScale);

  export_ = std::make_unique<ChartExport>(chart_, *this, [this] { return decimalSeparator_; });

  // The readouts that take typing.
  for (const ControlDescription& control : controls) {
    auto* readout = qobject_cast<QLineEdit*>(control.partner);
    if (control.role == ControlRole::ScrollBar && readout && !readout->isReadOnly())
      readoutEntries_.push_back(std::make_unique<ReadoutEntry>(
          *readout, *static_cast<QScrollBar*>(control.widget), control.readout));
  }
  readout_ = std::make_unique<ChartReadout>(*Image1, state_, chart_, [this] { return decimalSeparator_; });
  connect(zoom_.get(), &ZoomControl::Zoomed, readout_.get(), &ChartReadout::SetScale);
  connect(this, &TForm1::ChartCleared, readout_.get(), &ChartReadout::Forget);

  slowMotion_ = std::make_unique<SlowMotion>(*Timer4);
  slowMotion_->RestoreRemembered();
  printing_ = std::make_unique<ChartPrinting>(chart_, *this, [this] {
    return PrintCaption({QString::fromStdString(InclinationText(ScrollBar1->value())),
                         QString::fromStdString(EccentricityText(state_, decimalSeparator_)),
                         QString::fromStdString(PeriastronText(state_)), state_.StartCount,
                         QDate::currentDate()});
  });

  std::vector<QWidget*> focusable;
  std::vector<ButtonPair> pairs;
  for (const ControlDescription& control : controls) {
    if (TakesFocus(control)) focusable.push_back(control.widget);
    // Each pair once.
    if (control.role == ControlRole::PairedButton && control.widget < control.partner)
      pairs.emplace_back(static_cast<QPushButton*>(control.widget),
                         static_cast<QPushButton*>(control.partner));
  }
  // The information page's words for screen readers, under its picture.
  QWidget* const pageWords = LayTextUnder(Image5, QStringLiteral("Erklärungen"), InfoPageWords());
  keyboard_ = std::make_unique<KeyboardAccess>(*this, focusable, pairs,
                                               CoveringPage{Panel3, Button8, Button9, pageWords});
  connect(this, &TForm1::HandlerFinished, keyboard_.get(), &KeyboardAccess::SettleFocus);
  focusMark_ = std::make_unique<FocusMark>(this);
  connect(zoom_.get(), &ZoomControl::Zoomed, focusMark_.get(), &FocusMark::SetScale);

  MakeCommands();
  AnnounceEvents();
  QuietenPopupActivation(this);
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
    connect(bar, &QScrollBar::valueChanged, this, [this, bar, handler] { Dispatch(handler, bar); });
  };
  onChange(ScrollBar1, &TForm1::ScrollBar1Change);
  onChange(ScrollBar3, &TForm1::ScrollBar3Change);
  onChange(ScrollBar4, &TForm1::ScrollBar4Change);

  // A radio button's handler runs only when it becomes selected.
  const auto onSelect = [this](QRadioButton* radio, Handler handler) {
    connect(radio, &QRadioButton::toggled, this, [this, radio, handler](bool selected) {
      if (selected) Dispatch(handler, radio);
    });
  };
  onSelect(RadioButton1, &TForm1::RadioButton1Click);
  onSelect(RadioButton2, &TForm1::RadioButton2Click);
}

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
  QMessageBox::critical(this, windowTitle(), QString::fromUtf8(message));
}

void TForm1::RepaintMarkedRegions() {
  surface_.RepaintMarkedRegions();
  surface_.TakeChangedRects([this](const QRect& changed) { Panel1->ShowChanged(changed); });
  if (const QRect changed = chart_.TakeChanged(); !changed.isEmpty()) Image1->ShowChanged(changed);
}

void TForm1::ProcessMessages() {
  RepaintMarkedRegions();
  QApplication::processEvents();
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    decimalSeparator_ = EnvironmentDecimalSeparator();
    ShowReadout(Edit3, EccentricityText(state_, decimalSeparator_));
  }
  QMainWindow::changeEvent(event);
}

// ---- start-up -------------------------------------------------------------------------------

void TForm1::FormCreate(QObject*) {
  InitSimulation(state_, ScrollBar3->value(), ScrollBar4->value());
  ShowReadout(Edit3, EccentricityText(state_, decimalSeparator_));
  ShowReadout(Edit4, PeriastronText(state_));
  // Double buffering needs nothing here: the scene and the window are always composed off-screen.
  surface_.SetSize(SceneItem::Shape2, 16, 16);
  surface_.SetSize(SceneItem::Shape1, 16, 16);
  PlaceBothMarkers(scene_);
  chart_.SaveChartBackground(state_);
}

void TForm1::FormActivate(QObject*) {
  SetInclinationDegrees(state_, ScrollBar1->value());
  ShowReadout(Edit1, InclinationText(ScrollBar1->value()));
  ResetMasses(state_);
  ProcessMessages();
  DrawOrbitTracks(scene_);
}

// ---- shared steps ---------------------------------------------------------------------------

void TForm1::ClearChart() {
  chart_.RestoreChart(state_);
  emit ChartCleared();
}

void TForm1::SetViewToRestAngle() {
  state_.ViewTurn = state_.SceneTurned ? static_cast<double>(HalfPi) : 0.0;
}

// ---- run control ----------------------------------------------------------------------------

void TForm1::Button1Click(QObject*) {
  ++state_.StartCount;
  state_.ChartPenColor = state_.StartCount % 2 != 0 ? TraceBlack : TraceBlue;
  SetViewToRestAngle();
  surface_.Refresh();
  if (RadioButton1->isChecked()) DrawPlaneFrame(scene_);
  DrawOrbitTracks(scene_);
  Button7->setVisible(false);
  Button3->setVisible(true);
  state_.ChartTime = 0;
  state_.TrueAnomaly = static_cast<double>(Pi);
  EnableTimer(Timer4);
  emit RunStarted(state_.StartCount);
}

void TForm1::Button3Click(QObject*) {
  Timer4->stop();
  DrawOrbitTracks(scene_);
  Button3->setVisible(false);
  Button7->setVisible(true);
  emit RunStopped();
}

void TForm1::Button7Click(QObject*) {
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
  if (state_.SceneTurned) {
    state_.ViewTurn = static_cast<double>(HalfPi);
  } else {
    state_.ViewTurn = 0;
    if (RadioButton1->isChecked()) DrawPlaneFrame(scene_);
  }
}

void TForm1::ScrollBar3Change(QObject*) {
  ClearChart();
  SetEccentricityPercent(state_, ScrollBar3->value());
  SetPeriastronDegrees(state_, ScrollBar4->value());
  ShowReadout(Edit3, EccentricityText(state_, decimalSeparator_));
  surface_.Refresh();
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
  DrawPlaneFrame(scene_);
  AdvanceBodies(state_);
  PlaceBothMarkers(scene_);
  DrawOrbitTracks(scene_);
}

void TForm1::RadioButton2Click(QObject*) {
  surface_.Refresh();
  AdvanceBodies(state_);
  PlaceBothMarkers(scene_);
  DrawOrbitTracks(scene_);
}

void TForm1::Button10Click(QObject*) {
  state_.ViewTurn = 0;
  state_.SceneTurned = true;
  surface_.SetVisible(SceneItem::Image3, true);
  surface_.SetVisible(SceneItem::Image4, false);
  Button10->setVisible(false);
  Button11->setVisible(true);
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
  state_.ViewTurn = static_cast<double>(state_.ViewTurn + PiOver100);
  if (state_.ViewTurn > HalfPi) {
    surface_.SetVisible(SceneItem::Image3, false);
    surface_.SetVisible(SceneItem::Image4, false);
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
  ProcessMessages();
  PlaceBothMarkers(scene_);
  DrawOrbitTracks(scene_);
}

void TForm1::Button5Click(QObject*) { ClearChart(); }

void TForm1::ShowStartValues() {
  ScrollBar1->setValue(StartInclination);
  ScrollBar3->setValue(StartEccentricity);
  ScrollBar4->setValue(StartPeriastron);
}

void TForm1::Button4Click(QObject*) {
  chart_.CopyChartToClipboard();
  emit ChartCopied();
}
