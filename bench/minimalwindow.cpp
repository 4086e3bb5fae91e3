// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's own cost: a plain Qt program that shows what the program shows
// and does the same visible work, written the obvious way. Same window, same controls at the same
// places in the same fonts, the same window icon, a 500 × 680 scene with telescope, frame, tracks
// and two moving 16 × 16 discs, a chart
// with one anti-aliased segment per 10 ms tick, and a turn that redraws the 6284 track points every
// 50 ms for 50 ticks and back. tools/measure.py drives it like the program and compares the two.

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Paints the telescope, the frame, the orbit tracks and two discs into one image and a growing
// curve into another, and shows both through widgets that copy the exposed rectangle from their
// image. Two timers supply the motion: one moves the discs and adds a chart segment per tick, the
// other changes the view angle and redraws the scene. Each handler paints into the images first
// and then asks the views for an update, so the images hold everything visible. The time of the
// first paint goes to stderr once the event loop has ended.
QFont SansSerif(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

constexpr double Inclination = 0.785398;  // 45°
constexpr int SceneWidth = 500, SceneHeight = 680;

// Tilts the point out of the orbital plane into depth a and height b, turns it about the vertical
// axis, then divides by f for perspective, so points with larger d move towards the centre (250,
// 250). With viewTurn 0, (210, 250) gives a = b = 176.78 and f = 1.0884, hence the pixel (443,
// 88). f must stay positive, which means d above −2000; the frame corners reach about 326 at most.
QPoint Project(double x, double y, double viewTurn) {
  const double a = std::cos(Inclination) * y, b = std::sin(Inclination) * y;
  const double h = std::cos(viewTurn) * x - std::sin(viewTurn) * a;
  const double d = std::sin(viewTurn) * x + std::cos(viewTurn) * a;
  const double f = d / 2000 + 1;
  return {static_cast<int>(std::lrint(h / f + 250)), static_cast<int>(std::lrint(250 - b / f))};
}

class PictureWidget : public QWidget {
 public:
  PictureWidget(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    // Qt then leaves out erasing the background, so paintEvent must cover the whole exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  qint64 firstPaintMs = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).drawImage(event->rect(), picture_, event->rect());
    // Stamped after the drawing, and once: 0 means that nothing has been painted yet.
    if (firstPaintMs == 0) firstPaintMs = QDateTime::currentMSecsSinceEpoch();
  }

 private:
  // A reference, so later painting into the window's image shows at the next repaint; the image
  // must stay alive as long as the view paints.
  const QImage& picture_;
};

class MinimalWindow : public QWidget {
 public:
  // The images come first because the views bind to them. The chart is converted to 32 bits since
  // QPainter cannot paint on an indexed picture.
  MinimalWindow()
      : scene_(SceneWidth, SceneHeight, QImage::Format_RGB32),
        telescope_(QStringLiteral(":/assets/telescope.bmp")),
        chart_(QImage(QStringLiteral(":/assets/chart.bmp")).convertToFormat(QImage::Format_RGB32)) {
    setWindowTitle(QStringLiteral("Binär-Pulsar PSR 1913+16"));
    setAutoFillBackground(true);
    setPalette(QColor(0x5D, 0x5D, 0x5D));
    setFont(SansSerif(11, false));
    // Gives 3142 points, the last at 6.282; r runs from 12.3 at angle 0 to 52.6 near π.
    for (double angle = 0; angle <= 6.283; angle += 0.002) {
      const double r = 0.2 / (1 + 0.62 * std::cos(angle)) * 100;
      track_.emplace_back(r * std::cos(angle + 3.1), r * std::sin(angle + 3.1));
    }
    sceneView_ = new PictureWidget(scene_, this);
    sceneView_->setGeometry(8, 8, SceneWidth, SceneHeight);
    chartView_ = new PictureWidget(chart_, this);
    chartView_->setGeometry(520, 8, 488, 408);
    // Widgets made here and below belong to their Qt parent, which deletes them.
    const auto panel = [this](QRect place) {
      auto* frame = new QFrame(this);
      frame->setGeometry(place);
      frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
      frame->setAutoFillBackground(true);
      frame->setPalette(QColor(0x41, 0x41, 0x41));
      frame->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; background: white; }"));
      return frame;
    };
    QFrame* controls = panel({520, 424, 488, 265});
    // Overlaps the lower part of the first panel and lies above it because it is created later.
    QFrame* shape = panel({520, 637, 489, 68});
    // Below the buttons, which take the clicks.
    for (const QRect place : {QRect(16, 72, 289, 57), QRect(16, 136, 289, 57)}) {
      auto* box = new QFrame(controls);
      box->setGeometry(place);
      box->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    const auto button = [controls](const char* caption, QRect place) {
      auto* b = new QPushButton(QString::fromUtf8(caption), controls);
      b->setGeometry(place);
      b->setFont(SansSerif(13, true));
      return b;
    };
    connect(button("Start", {336, 20, 129, 25}), &QPushButton::clicked, this, [this] { orbit_.start(10); });
    button("Stop", {336, 60, 129, 25});
    button("Clipboard", {336, 100, 129, 25});
    button("Info", {336, 140, 129, 25});
    connect(button("ENDE", {336, 180, 129, 25}), &QPushButton::clicked, this, &QWidget::close);
    connect(button("Drehen", {160, 84, 113, 25}), &QPushButton::clicked, this, [this] {
      // The first click turns forward, each further one reverses the direction, even in the middle
      // of a turn.
      turnStep_ = turnStep_ > 0 ? -1 : 1;
      turn_.start(50);
    });
    const auto bar = [](QWidget* parent, QRect place) {
      (new QScrollBar(Qt::Horizontal, parent))->setGeometry(place);
    };
    const auto edit = [](QWidget* parent, const char* text, QRect place) {
      auto* readout = new QLineEdit(QString::fromUtf8(text), parent);
      readout->setGeometry(place);
      readout->setFont(SansSerif(13, true));
    };
    const auto label = [](QWidget* parent, const char* text, QPoint place, bool bold = true) {
      auto* shown = new QLabel(QString::fromUtf8(text), parent);
      shown->move(place);
      shown->setFont(SansSerif(13, bold));
    };
    bar(controls, {24, 40, 225, 12});
    edit(controls, "45", {264, 36, 41, 22});
    label(controls, "Inklinationswinkel", {24, 16});
    label(controls, "( Grad )", {152, 16}, false);
    label(controls, "Szene um 90°", {24, 80});
    label(controls, "um die Hochachse", {24, 104});
    label(controls, "Rahmen der Bahnebene", {24, 156});
    for (const auto& [caption, top] : {std::pair{"sichtbar", 144}, std::pair{"unsichtbar", 168}}) {
      auto* radio = new QRadioButton(QString::fromUtf8(caption), controls);
      radio->setGeometry(216, top, 81, 17);
      radio->setFont(SansSerif(13, false));
      // Radio buttons under one parent exclude each other, so the first stays selected when the
      // second gets false.
      radio->setChecked(top == 144);
    }
    label(shape, "Exzentrizität der Ellipse", {16, 8});
    label(shape, "Lage der Ellipse ( Periastronwink.)", {240, 8});
    bar(shape, {16, 38, 161, 12});
    bar(shape, {240, 38, 185, 12});
    edit(shape, "0,62", {184, 31, 33, 22});
    edit(shape, "179°", {432, 31, 33, 22});
    (new QPushButton(QStringLiteral("Löschen"), this))->setGeometry(928, 392, 75, 21);
    connect(&orbit_, &QTimer::timeout, this, [this] { Tick(); });
    connect(&turn_, &QTimer::timeout, this, [this] { Turn(); });
    // Must come after the track is filled and the scene view exists, as it uses both.
    DrawScene();
  }

  qint64 FirstPaintMs() const { return sceneView_->firstPaintMs; }

 private:
  void DrawScene() {
    scene_.fill(Qt::black);
    QPainter painter(&scene_);
    painter.drawImage(81, 576, telescope_, 0, 0, 321, 100);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    const QPoint corners[] = {Project(-210, -250, viewTurn_), Project(-210, 250, viewTurn_),
                              Project(210, 250, viewTurn_), Project(210, -250, viewTurn_)};
    painter.drawPolygon(corners, 4);
    // An image takes one active painter at a time; this one must end before setPixel writes to the
    // image and DrawDiscs opens its own.
    painter.end();
    for (const auto& [x, y] : track_) {
      for (const int sign : {-1, 1}) {
        // The sign mirrors each point through the origin, which yields the second star's track
        // from the same list.
        const QPoint pixel = Project(sign * x, sign * y, viewTurn_);
        scene_.setPixel(pixel, 0xFF808080);
      }
    }
    DrawDiscs();
    sceneView_->update();
  }

  // Box of a disc at the current angle, on a circle of radius 100. With both angles 0, Disc(1) is
  // centred on (350, 250) and starts at (342, 242).
  QRect Disc(int sign) const {
    const QPoint centre = Project(sign * 100 * std::cos(angle_), sign * 100 * std::sin(angle_), viewTurn_);
    return {centre - QPoint(8, 8), QSize(16, 16)};
  }

  void DrawDiscs() {
    QPainter painter(&scene_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x9E, 0x9E, 0x9E));
    painter.drawEllipse(Disc(1));
    painter.setBrush(Qt::yellow);
    painter.drawEllipse(Disc(-1));
  }

  void Tick() {
    // Taken before angle_ changes, since Disc works from the current angle; the old places could
    // not be found afterwards.
    const QRect before = Disc(1) | Disc(-1);
    // Each temporary painter ends with its statement, which frees the image for the next one.
    QPainter(&scene_).fillRect(Disc(1), Qt::black);
    QPainter(&scene_).fillRect(Disc(-1), Qt::black);
    angle_ += 0.025;
    DrawDiscs();
    sceneView_->update(Disc(1) | before);
    sceneView_->update(Disc(-1));
    QPainter chart(&chart_);
    chart.setRenderHint(QPainter::Antialiasing);
    // The column advances 0.314 per tick and wraps after 440: tick 1401 gives 466.9, tick 1402
    // gives 27.2. The row stays within 122 … 282.
    const QPointF next(27 + std::fmod(ticks_ * 0.0157 * 20, 440), 202 - 80 * std::sin(angle_));
    chart.drawLine(chartPoint_, next);
    // The next point may lie higher or further left, so the rectangle is normalized; the margin of
    // 2 takes in the line's width and its smoothed edge.
    chartView_->update(QRectF(chartPoint_, next).normalized().toAlignedRect().adjusted(-2, -2, 2, 2));
    chartPoint_ = next;
    ++ticks_;
  }

  // The limits are tested after the redraw, so the step that crosses one is still shown before the
  // timer stops.
  void Turn() {
    viewTurn_ += turnStep_ * 3.14159265 / 100;
    DrawScene();
    if (viewTurn_ > 1.5708 || viewTurn_ < 0) turn_.stop();
  }

  QImage scene_, telescope_, chart_;
  PictureWidget* sceneView_;
  PictureWidget* chartView_;
  std::vector<std::pair<double, double>> track_;
  QTimer orbit_, turn_;
  double angle_ = 0, viewTurn_ = 0;
  // +1 or −1 while turning, 0 until the first click.
  int turnStep_ = 0;
  long ticks_ = 0;
  QPointF chartPoint_{27, 202};
};

}  // namespace

int main(int argc, char* argv[]) {
  // The same X transport as the program, so that the comparison is of the work, not of the transport.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  // Created after the variable is set, because the platform plugin starts up here.
  QApplication application(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.ico")));
  MinimalWindow window;
  window.showMaximized();
  const int status = application.exec();
  // Reads 0 if the scene was never painted.
  std::fprintf(stderr, "first-paint-epoch-ms %lld\n", static_cast<long long>(window.FirstPaintMs()));
  return status;
}
