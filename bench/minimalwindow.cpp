// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's own cost: the least a Qt Widgets program needs to show what the
// program shows and do the same visible work, written the plain way, with the model's own
// routines where they are the cheapest way to the same pixels. The same window with the controls
// of the window's table at their places in their fonts, the same icon; a 500 × 680 scene with its
// border, telescope, frame and both tracks, two 16 × 16 discs moved by the model's orbit tick
// every 10 ms, and a chart that gets the model's anti-aliased segment each tick; a turn that draws
// the whole scene every 50 ms with its arrow, 51 frames and back. "Stop" stops and resumes the
// orbit. tools/measure.py drives it like the program and compares the two.
//
// Plainly done: a background picture (black, border, telescope, arrow, frame) from which a disc's
// old box is copied back, the tracks and discs drawn over a copy of it, and each changed box
// handed to Qt as it is.

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sim/orbit.h"
#include "ui/window/layoutplacement.h"
#include "view/bitmappicture.h"
#include "view/chart.h"
#include "view/projection.h"

namespace {

// Qt takes the first family of the list that is installed. Sizes are in pixels, not points, so the
// text fits the layout's pixel boxes at whatever resolution the screen reports.
QFont SansSerif(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies(
      {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// What the readouts show at start-up.
const QHash<QString, QString> Readouts = {{QStringLiteral("Edit1"), QStringLiteral("45")},
                                          {QStringLiteral("Edit3"), QStringLiteral("0,62")},
                                          {QStringLiteral("Edit4"), QStringLiteral("179°")}};

constexpr int SceneWidth = 500, SceneHeight = 680, Disc = 16;
const QRect SceneRect(0, 0, SceneWidth, SceneHeight);
constexpr QRgb Black = 0xFF000000, Light = 0xFFFFFFFF, Dark = 0xFFA0A0A0, Silver = 0xFFC0C0C0,
               Grey = 0xFF808080;

// Shows a picture it does not own: the window draws into the image in place and then calls
// update() with the changed box, so a repaint needs no copy handed over.
class PictureWidget : public QWidget {
 public:
  PictureWidget(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    // Qt no longer clears the widget before a paint, so paintEvent has to cover the exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // Milliseconds since the epoch, 0 until the first paint; later paints leave it alone.
  qint64 firstPaintMs = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // Source and target are the same rectangle, so the picture lies unscaled at the widget's
    // origin and only the exposed part is drawn.
    QPainter(this).drawImage(event->rect(), picture_, event->rect());
    if (firstPaintMs == 0) firstPaintMs = QDateTime::currentMSecsSinceEpoch();
  }

 private:
  const QImage& picture_;
};

// A plain line walk, the end pixel left out, clipped to the picture.
void DrawLine(QImage& picture, QPoint from, QPoint to, QRgb colour) {
  // Bresenham's walk with dy kept negative, so one error term serves all directions. From (0, 0)
  // to (4, 2) it starts with error 4 − 2 = 2 and sets (0, 0), (1, 1), (2, 1) and (3, 2).
  const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
  const int stepX = from.x() < to.x() ? 1 : -1, stepY = from.y() < to.y() ? 1 : -1;
  int error = dx + dy, x = from.x(), y = from.y();
  while (x != to.x() || y != to.y()) {
    // Clipping is done per pixel while the walk goes on outside, so a line that is partly hidden
    // keeps the same pixels in its visible part.
    if (picture.rect().contains(x, y)) reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = colour;
    // Taken once before either step, so both tests judge the same error; when both hold, the step
    // is diagonal.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

// Both pictures must have the scene's size and 32 bits a pixel, since one stride and one offset
// serve source and target. A box wholly outside the scene leaves an empty area and copies nothing.
void CopyBox(QImage& target, const QImage& source, const QRect& box) {
  const QRect area = box & SceneRect;
  uchar* to = target.bits();
  const uchar* from = source.constBits();
  const qsizetype stride = target.bytesPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y)
    std::memcpy(to + y * stride + area.left() * 4, from + y * stride + area.left() * 4, area.width() * 4);
}

class MinimalWindow : public QWidget {
 public:
  MinimalWindow()
      : background_(SceneWidth, SceneHeight, QImage::Format_RGB32),
        scene_(SceneWidth, SceneHeight, QImage::Format_RGB32),
        telescope_(LoadResourcePicture(QStringLiteral(":/assets/telescope.bmp"))),
        arrow_(LoadResourcePicture(QStringLiteral(":/assets/arrow_right.bmp"))),
        chart_(LoadChartPicture()) {
    setWindowTitle(QStringLiteral("Binär-Pulsar PSR 1913+16"));
    setAutoFillBackground(true);
    QPalette window = palette();
    window.setColor(QPalette::Window, QColor(0x5D, 0x5D, 0x5D));
    setPalette(window);
    setFont(SansSerif(11, false));
    InitSimulation(state_, 62, -1);
    SetInclinationDegrees(state_, 45);
    // Built only after the inclination is set, because the points below are stored already
    // inclined.
    const ViewProjection inclined(state_);
    // One turn in steps of 0.002, some 3142 points ending just short of 2π. They are computed
    // once; a frame of the turn only rotates and projects them.
    for (double angle = 0; angle <= 6.283L; angle = static_cast<double>(angle + 0.002L)) {
      const long double scaled = state_.PulsarScale * static_cast<long double>(OrbitRadiusAt(state_, angle));
      long double sine, cosine;
      sincosl(angle + static_cast<long double>(state_.PeriastronAngle), &sine, &cosine);
      track_.push_back(
          inclined.Incline(static_cast<double>(cosine * scaled), static_cast<double>(sine * scaled), 0));
    }
    for (int row = 0; row < Disc; ++row) {
      // Distances are doubled to stay in integers, as pixel centres lie half a pixel off the
      // disc's centre. In row 0, dy = −15 leaves 256 − 225 = 31 for the square across, so the
      // first inset that fits is 5 (5² = 25) and the row is 6 pixels wide; row 7 has inset 0 and
      // all 16.
      const int dy = 2 * row + 1 - Disc;
      int inset = 0;
      while (inset < Disc / 2 && (2 * inset + 1 - Disc) * (2 * inset + 1 - Disc) + dy * dy > Disc * Disc)
        ++inset;
      insets_[row] = inset;
    }
    // The shown controls of the window's table, with Qt's plain widgets.
    QHash<QString, QWidget*> made;
    QPalette readout;
    readout.setColor(QPalette::Base, Qt::white);
    readout.setColor(QPalette::Text, Qt::black);
    for (const LaidOutControl& laid : WindowLayout) {
      // A parent has to stand before its children in the table, since it is looked up among the
      // widgets made so far.
      QWidget* parent = laid.parent.empty() ? this : made.value(LayoutText(laid.parent));
      // A hidden control is never entered in `made`, so whatever names it as its parent is left
      // out too.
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
          // Goes on with the next table entry, not just past the switch: no widget is made, and
          // children of the page find no parent.
          continue;
        case ControlKind::Panel: {
          auto* frame = new QFrame(parent);
          frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
          frame->setAutoFillBackground(true);
          QPalette palette = frame->palette();
          palette.setColor(QPalette::Window, QColor(0x41, 0x41, 0x41));
          // Child widgets inherit the palette, so text placed on the panel becomes white as well.
          palette.setColor(QPalette::WindowText, Qt::white);
          frame->setPalette(palette);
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
        case ControlKind::ScrollBar: {
          auto* bar = new QScrollBar(Qt::Horizontal, parent);
          // The range comes first because setValue clamps to the range in force, which is 0 to 99
          // on a new scroll bar; a negative position would be lost.
          bar->setRange(laid.range.minimum, laid.range.maximum);
          bar->setValue(laid.range.position);
          bar->setPageStep(1);
          control = bar;
          break;
        }
        case ControlKind::Readout: {
          // A name that is not in Readouts gives an empty field.
          auto* edit = new QLineEdit(Readouts.value(LayoutText(laid.name)), parent);
          edit->setFrame(false);
          edit->setPalette(readout);
          control = edit;
          break;
        }
        case ControlKind::RadioButton:
          control = new QRadioButton(caption, parent);
          static_cast<QRadioButton*>(control)->setChecked(laid.selected);
          break;
      }
      made.insert(LayoutText(laid.name), control);
      // A size of 0 keeps the font inherited from the parent.
      if (laid.fontPixels != 0) control->setFont(SansSerif(laid.fontPixels, laid.bold));
      PlaceAsLaidOut(*control, laid);
    }
    // The chart's view shows the picture only.
    chartView_->resize(chartView_->width(), chart_.height());
    // The cast is unchecked: each name asked for below must be a shown entry of the kind Button in
    // the table.
    const auto button = [&made](const char* name) {
      return static_cast<QPushButton*>(made.value(QLatin1String(name)));
    };
    // Starts at θ = π, where the radius is largest: (1 − e) / (1 − e) = 1, against 0.38 at θ = 0
    // for e = 0.62. RadialVelocity is not reset, so the first segment begins at the row of the old
    // velocity.
    connect(button("Button1"), &QPushButton::clicked, this, [this] {
      state_.ChartTime = 0;
      state_.TrueAnomaly = static_cast<double>(Pi);
      orbit_.start(10);
    });
    connect(button("Button3"), &QPushButton::clicked, this, [this] {
      if (orbit_.isActive())
        orbit_.stop();
      else
        orbit_.start(10);
    });
    connect(button("Button2"), &QPushButton::clicked, this, &QWidget::close);
    connect(button("Button10"), &QPushButton::clicked, this, [this] {
      // The direction is read before the flag flips. A click in the middle of a turn therefore
      // reverses it from the angle reached.
      turnStep_ = state_.SceneTurned ? -1 : 1;
      state_.SceneTurned = !state_.SceneTurned;
      turn_.start(50);
    });
    // Qt's default coarse timers may be off by some percent, which would blur the comparison of
    // work per second.
    orbit_.setTimerType(Qt::PreciseTimer);
    turn_.setTimerType(Qt::PreciseTimer);
    connect(&orbit_, &QTimer::timeout, this, [this] { OrbitTick(); });
    connect(&turn_, &QTimer::timeout, this, [this] { TurnTick(); });
    // Comes last, as it needs the track, the insets and the scene's view made above.
    DrawScene(false);
  }

  qint64 FirstPaintMs() const { return sceneView_->firstPaintMs; }

 private:
  QPoint Pixel(const ScenePixel& pixel) const { return {pixel.x, pixel.y}; }

  // Keeps the projection until the inclination or the turn changes, so orbit ticks in a resting
  // view reuse it. The reference shows the new values after a rebuild.
  const ViewProjection& Projection() {
    if (!(projectionInclination_ == state_.Inclination && projectionTurn_ == state_.ViewTurn)) {
      projectionInclination_ = state_.Inclination;
      projectionTurn_ = state_.ViewTurn;
      projection_ = ViewProjection(state_);
    }
    return projection_;
  }

  // The background of the whole scene, the tracks and the discs over it.
  void DrawScene(bool arrow) {
    // Rebuilds background_ from nothing, so an arrow left from the frame before disappears. The
    // top row and left column are light, the bottom row and right column dark.
    background_.fill(Black);
    std::fill_n(reinterpret_cast<QRgb*>(background_.scanLine(0)), SceneWidth, Light);
    std::fill_n(reinterpret_cast<QRgb*>(background_.scanLine(SceneHeight - 1)), SceneWidth, Dark);
    for (int y = 1; y < SceneHeight - 1; ++y) {
      auto* row = reinterpret_cast<QRgb*>(background_.scanLine(y));
      row[0] = Light;
      row[SceneWidth - 1] = Dark;
    }
    const QImage* pictures[] = {arrow ? &arrow_ : nullptr, &telescope_};
    const QPoint places[] = {{188, 408}, {81, 576}};
    for (int k = 0; k < 2; ++k) {
      if (!pictures[k]) continue;
      // Only the right and lower edges may be cut: the copy always begins at the picture's first
      // column, which fits places with x ≥ 0.
      const QRect area = QRect(places[k], pictures[k]->size()) & SceneRect;
      for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(background_.scanLine(y) + area.left() * 4, pictures[k]->constScanLine(y - places[k].y()),
                    area.width() * 4);
    }
    // Refreshes FrameCornersView, which is read just below.
    TurnFrameCorners(state_);
    QPoint corners[4];
    for (int k = 0; k < 4; ++k) {
      const IntTriple& corner = state_.FrameCornersView[k];
      corners[k] = Pixel(ApplyPerspective(corner[0], corner[1], corner[2]));
    }
    for (int k = 0; k < 4; ++k) DrawLine(background_, corners[k], corners[(k + 1) % 4], Silver);
    // A byte copy keeps scene_ in its own buffer. Assigning the image would share the data and
    // force a new allocation at the next write.
    std::memcpy(scene_.bits(), background_.constBits(), static_cast<std::size_t>(scene_.sizeInBytes()));
    const ViewProjection& projection = Projection();
    RepeatingPerspective companionView, pulsarView;
    // Indexing by SceneWidth works because a row of 500 × 4 = 2000 bytes needs no padding.
    auto* bits = reinterpret_cast<QRgb*>(scene_.bits());
    for (const InclinedPoint& point : track_) {
      const auto [h, d] = projection.TurnInclined(point);
      // The companion's track is the pulsar's mirrored through the centre, so one stored list
      // serves both.
      for (const ScenePixel pixel : {companionView.Apply(-h, -d, -point.b), pulsarView.Apply(h, d, point.b)})
        if (SceneRect.contains(pixel.x, pixel.y)) bits[pixel.y * SceneWidth + pixel.x] = Grey;
    }
    PlaceDiscs();
    DrawDisc(pulsar_, 0xFF9E9E9E);
    DrawDisc(companion_, 0xFFFFFF00);
    sceneView_->update();
  }

  // Only moves the boxes and draws nothing; a caller that has to erase the discs must save the old
  // boxes first.
  void PlaceDiscs() {
    const ViewProjection& projection = Projection();
    const auto box = [&](long double x, long double y) {
      const ScenePixel centre = projection.Project(static_cast<double>(x), static_cast<double>(y), 0);
      // With an even size the centre falls right of the middle: a centre at 250 gives columns 242
      // to 257.
      return QRect(centre.x - Disc / 2, centre.y - Disc / 2, Disc, Disc);
    };
    pulsar_ = box(state_.PulsarPos.x, state_.PulsarPos.y);
    companion_ = box(state_.CompanionPos.x, state_.CompanionPos.y);
  }

  void DrawDisc(const QRect& box, QRgb colour) {
    auto* bits = reinterpret_cast<QRgb*>(scene_.bits());
    for (int row = 0; row < Disc; ++row) {
      const int y = box.top() + row;
      if (y < 0 || y >= SceneHeight) continue;
      const int begin = std::max(box.left() + insets_[row], 0);
      // QRect's right() is the last column inside, hence the + 1 for an end that is left out. For
      // columns 242 to 257, row 0 with inset 5 fills 247 up to but not including 253.
      const int end = std::min(box.right() + 1 - insets_[row], SceneWidth);
      if (begin < end) std::fill(bits + y * SceneWidth + begin, bits + y * SceneWidth + end, colour);
    }
  }

  [[gnu::noinline]] void OrbitTick() {
    // Saved before PlaceDiscs overwrites them; they say what to erase and repaint.
    const QRect oldPulsar = pulsar_, oldCompanion = companion_;
    ::OrbitTick(state_);
    PlaceDiscs();
    // Both old boxes are erased before either disc is drawn, or the second erasure could cut into
    // the first disc where they meet. background_ holds no tracks, so a passing disc wipes them
    // until the next DrawScene.
    CopyBox(scene_, background_, oldPulsar);
    CopyBox(scene_, background_, oldCompanion);
    DrawDisc(pulsar_, 0xFF9E9E9E);
    DrawDisc(companion_, 0xFFFFFF00);
    // Old and new box together, so that the erased place is repainted along with the new one.
    sceneView_->update(oldPulsar | pulsar_);
    sceneView_->update(oldCompanion | companion_);
    chartView_->update(PlotVelocitySegment(state_, chart_));
  }

  [[gnu::noinline]] void TurnTick() {
    // Drawn before the angle moves, so the first frame shows the position the turn starts from.
    DrawScene(true);
    state_.ViewTurn = static_cast<double>(state_.ViewTurn + turnStep_ * PiOver100);
    // The lower limit lies a step below 0, so the frame near 0 is still drawn if rounding leaves
    // the angle slightly negative.
    if (state_.ViewTurn > HalfPi || state_.ViewTurn < -PiOver100) {
      turn_.stop();
      // Sets the exact end angle in place of the sum with its rounding and overshoot, then draws
      // once more without the arrow.
      state_.ViewTurn = turnStep_ > 0 ? static_cast<double>(HalfPi) : 0;
      DrawScene(false);
    }
  }

  SimulationState state_;
  QImage background_, scene_, telescope_, arrow_, chart_;
  // Both views belong to their parent widgets; these pointers are only for updates.
  PictureWidget* sceneView_;
  PictureWidget* chartView_;
  std::vector<InclinedPoint> track_;
  int insets_[Disc] = {};
  QRect pulsar_, companion_;
  // NaN equals nothing, so the first call of Projection() always rebuilds. That matters because
  // projection_ is first made from state_ before InitSimulation has run.
  double projectionInclination_ = std::nan(""), projectionTurn_ = 0;
  ViewProjection projection_{state_};
  QTimer orbit_, turn_;
  // 1 towards HalfPi, −1 back to 0.
  int turnStep_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  // The same X transport as the program, so that the comparison is of the work, not of the transport.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  // The variable above must be set by now, as the platform plugin is loaded here.
  QApplication application(argc, argv);
  // The program's icon in the sizes it gives, read the cheapest way.
  QIcon icon;
  // Naming the format spares Qt from probing for it.
  for (const int size : {16, 24, 32, 48, 64})
    icon.addPixmap(QPixmap(QStringLiteral(":/assets/icons/%1x%1.png").arg(size), "PNG"));
  QApplication::setWindowIcon(icon);
  MinimalWindow window;
  window.showMaximized();
  const int status = application.exec();
  // Wall-clock time, so a script can subtract its own start time; 0 means nothing was painted.
  std::fprintf(stderr, "first-paint-epoch-ms %lld\n", static_cast<long long>(window.FirstPaintMs()));
  return status;
}
