// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's own cost: a plain Qt program that shows what the program shows
// and does the same visible work, written the obvious way. Same window, the same controls of the
// window's table at the same places in the same fonts, the same window icon, a 500 × 680 scene with
// telescope, frame, tracks and two moving 16 × 16 discs, a chart with one anti-aliased segment per 10 ms
// tick, and a turn that redraws the 6284 track points every 50 ms for 50 ticks and back. tools/measure.py
// drives it like the program and compares the two.

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QHash>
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

#include "ui/window/layoutplacement.h"

namespace {

QFont SansSerif(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// What the readouts show at start-up.
const QHash<QString, QString> Readouts = {{QStringLiteral("Edit1"), QStringLiteral("45")},
                                          {QStringLiteral("Edit3"), QStringLiteral("0,62")},
                                          {QStringLiteral("Edit4"), QStringLiteral("179°")}};

constexpr double Inclination = 0.785398;  // 45°
constexpr int SceneWidth = 500, SceneHeight = 680;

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
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  qint64 firstPaintMs = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).drawImage(event->rect(), picture_, event->rect());
    if (firstPaintMs == 0) firstPaintMs = QDateTime::currentMSecsSinceEpoch();
  }

 private:
  const QImage& picture_;
};

class MinimalWindow : public QWidget {
 public:
  MinimalWindow()
      : scene_(SceneWidth, SceneHeight, QImage::Format_RGB32),
        telescope_(QStringLiteral(":/assets/telescope.bmp")),
        chart_(QImage(QStringLiteral(":/assets/chart.bmp")).convertToFormat(QImage::Format_RGB32)) {
    setWindowTitle(QStringLiteral("Binär-Pulsar PSR 1913+16"));
    setAutoFillBackground(true);
    setPalette(QColor(0x5D, 0x5D, 0x5D));
    setFont(SansSerif(11, false));
    for (double angle = 0; angle <= 6.283; angle += 0.002) {
      const double r = 0.2 / (1 + 0.62 * std::cos(angle)) * 100;
      track_.emplace_back(r * std::cos(angle + 3.1), r * std::sin(angle + 3.1));
    }
    // The shown controls of the window's table, with Qt's plain widgets.
    QHash<QString, QWidget*> made;
    for (const LaidOutControl& laid : WindowLayout) {
      QWidget* parent = laid.parent.empty() ? this : made.value(LayoutText(laid.parent));
      if (laid.hidden || !parent) continue;
      const QString caption = LayoutText(laid.caption);
      QWidget* control = nullptr;
      switch (laid.kind) {
        case ControlKind::SceneView:
          control = sceneView_ = new PictureWidget(scene_, parent);
          break;
        case ControlKind::ChartView:
          control = chartView_ = new PictureWidget(chart_, parent);
          break;
        case ControlKind::PageView:
          continue;
        case ControlKind::Panel: {
          auto* frame = new QFrame(parent);
          frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
          frame->setAutoFillBackground(true);
          frame->setPalette(QColor(0x41, 0x41, 0x41));
          frame->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; background: white; }"));
          control = frame;
          break;
        }
        case ControlKind::Outline:
          control = new QFrame(parent);
          static_cast<QFrame*>(control)->setFrameStyle(QFrame::Box | QFrame::Plain);
          break;
        case ControlKind::Button:
          control = new QPushButton(caption, parent);
          break;
        case ControlKind::Label:
          control = new QLabel(caption, parent);
          break;
        case ControlKind::ScrollBar:
          control = new QScrollBar(Qt::Horizontal, parent);
          break;
        case ControlKind::Readout:
          control = new QLineEdit(Readouts.value(LayoutText(laid.name)), parent);
          break;
        case ControlKind::RadioButton:
          control = new QRadioButton(caption, parent);
          static_cast<QRadioButton*>(control)->setChecked(laid.selected);
          break;
      }
      made.insert(LayoutText(laid.name), control);
      if (laid.fontPixels != 0) control->setFont(SansSerif(laid.fontPixels, laid.bold));
      PlaceAsLaidOut(*control, laid);
    }
    // The chart's view shows the picture only.
    chartView_->resize(chartView_->width(), chart_.height());
    const auto button = [&made](const char* name) {
      return static_cast<QPushButton*>(made.value(QLatin1String(name)));
    };
    connect(button("Button1"), &QPushButton::clicked, this, [this] { orbit_.start(10); });
    connect(button("Button2"), &QPushButton::clicked, this, &QWidget::close);
    connect(button("Button10"), &QPushButton::clicked, this, [this] {
      turnStep_ = turnStep_ > 0 ? -1 : 1;
      turn_.start(50);
    });
    connect(&orbit_, &QTimer::timeout, this, [this] { Tick(); });
    connect(&turn_, &QTimer::timeout, this, [this] { Turn(); });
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
    painter.end();
    for (const auto& [x, y] : track_) {
      for (const int sign : {-1, 1}) {
        const QPoint pixel = Project(sign * x, sign * y, viewTurn_);
        scene_.setPixel(pixel, 0xFF808080);
      }
    }
    DrawDiscs();
    sceneView_->update();
  }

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
    const QRect before = Disc(1) | Disc(-1);
    QPainter(&scene_).fillRect(Disc(1), Qt::black);
    QPainter(&scene_).fillRect(Disc(-1), Qt::black);
    angle_ += 0.025;
    DrawDiscs();
    sceneView_->update(Disc(1) | before);
    sceneView_->update(Disc(-1));
    QPainter chart(&chart_);
    chart.setRenderHint(QPainter::Antialiasing);
    const QPointF next(27 + std::fmod(ticks_ * 0.0157 * 20, 440), 202 - 80 * std::sin(angle_));
    chart.drawLine(chartPoint_, next);
    chartView_->update(QRectF(chartPoint_, next).normalized().toAlignedRect().adjusted(-2, -2, 2, 2));
    chartPoint_ = next;
    ++ticks_;
  }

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
  int turnStep_ = 0;
  long ticks_ = 0;
  QPointF chartPoint_{27, 202};
};

}  // namespace

int main(int argc, char* argv[]) {
  // The same X transport as the program, so that the comparison is of the work, not of the transport.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication application(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.ico")));
  MinimalWindow window;
  window.showMaximized();
  const int status = application.exec();
  std::fprintf(stderr, "first-paint-epoch-ms %lld\n", static_cast<long long>(window.FirstPaintMs()));
  return status;
}
