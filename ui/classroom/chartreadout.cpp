// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/chartreadout.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "view/chart.h"
#include "view/velocitychart.h"

namespace {

// A colour that no curve, axis or blend of the chart picture has, so the crosshair never hides in it.
const QColor CrossColour(200, 0, 0);
const QColor LabelBackground(255, 255, 255, 235);
constexpr int LabelPixelSize = 11;  // the window's own font size at 100 %

int Scaled(double length, double scale) { return static_cast<int>(std::lrint(length * scale)); }

}  // namespace

// The crosshair and the label, laid over the whole chart widget; the picture shows through.
class ChartReadout::Layer : public QWidget {
 public:
  explicit Layer(QWidget& chart) : QWidget(&chart) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(chart.rect());
    hide();
  }

  void SetScale(double scale) {
    scale_ = scale;
    update();
  }

  void ShowAt(QPoint pixel, const QString& text) {
    pixel_ = pixel;
    text_ = text;
    raise();
    show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QRect picture(0, 0, Scaled(ChartWidth, scale_), Scaled(ChartHeight, scale_));
    QPainter painter(this);
    painter.setClipRect(picture);

    // Through the middle of the picture pixel's block, as thin as one screen pixel at 100 %.
    const double thickness = std::max(1.0, std::floor(scale_));
    const QPointF centre((pixel_.x() + 0.5) * scale_, (pixel_.y() + 0.5) * scale_);
    const QPoint cross(static_cast<int>(std::floor(centre.x() - thickness / 2)),
                       static_cast<int>(std::floor(centre.y() - thickness / 2)));
    const int width = static_cast<int>(thickness);
    painter.fillRect(QRect(0, cross.y(), picture.width(), width), CrossColour);
    painter.fillRect(QRect(cross.x(), 0, width, picture.height()), CrossColour);

    QFont font = this->font();
    font.setPixelSize(std::max(1, Scaled(LabelPixelSize, scale_)));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int padding = std::max(2, Scaled(3, scale_));
    const int offset = Scaled(10, scale_);
    QRect box(0, 0, metrics.horizontalAdvance(text_) + 2 * padding, metrics.height() + 2 * padding);
    // Above right of the cross, clear of the tooltip that comes below the pointer; where there is
    // no room, on the other side; never outside the picture.
    box.moveBottomLeft(cross + QPoint(offset, -offset));
    if (box.right() > picture.right()) box.moveRight(cross.x() - offset);
    if (box.top() < picture.top()) box.moveTop(cross.y() + offset);
    box.moveLeft(std::clamp(box.left(), 0, std::max(0, picture.right() - box.width() + 1)));
    box.moveTop(std::clamp(box.top(), 0, std::max(0, picture.bottom() - box.height() + 1)));
    painter.fillRect(box, LabelBackground);
    painter.setPen(CrossColour);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text_);
  }

 private:
  double scale_ = 1;
  QPoint pixel_;
  QString text_;
};

ChartReadout::ChartReadout(QWidget& view, const SimulationState& state, const VelocityChart& chart,
                           std::function<std::string()> decimalSeparator)
    : view_(view),
      state_(state),
      chart_(chart),
      decimalSeparator_(std::move(decimalSeparator)),
      chartDescription_(view.accessibleDescription()),
      layer_(new Layer(view)) {
  view.setMouseTracking(true);
  view.installEventFilter(this);
}

ChartReadout::~ChartReadout() {
  view_.removeEventFilter(this);
  delete layer_;
}

void ChartReadout::SetScale(double scale) {
  scale_ = scale;
  layer_->SetScale(scale);
}

std::optional<QPoint> ChartReadout::Pixel() const {
  if (layer_->isHidden()) return std::nullopt;
  return pixel_;
}

bool ChartReadout::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &view_) return false;
  switch (event->type()) {
    case QEvent::MouseMove: {
      const QPointF place = static_cast<QMouseEvent*>(event)->position() / scale_;
      const QPoint pixel(static_cast<int>(std::floor(place.x())), static_cast<int>(std::floor(place.y())));
      if (pixel.x() >= 0 && pixel.x() < ChartWidth && pixel.y() >= 0 && pixel.y() < ChartHeight) {
        cursor_.reset();
        Show(pixel, ChartReadingAt(state_, pixel.x(), pixel.y()), false);
      } else {
        Hide();
      }
      break;
    }
    case QEvent::Leave:
    case QEvent::Hide:
      Hide();
      break;
    case QEvent::Resize:
      layer_->setGeometry(view_.rect());
      break;
    default:
      break;
  }
  return false;
}

void ChartReadout::Step(int direction) {
  const auto& rows = chart_.Measurements().Rows();
  if (rows.empty()) return;
  // The last curve.
  const std::size_t first = chart_.LastRunStart(), last = rows.size() - 1;
  std::size_t at = direction < 0 ? last : first;
  if (cursor_ && *cursor_ >= first && *cursor_ <= last)
    at = direction < 0 ? (*cursor_ > first ? *cursor_ - 1 : first) : std::min(last, *cursor_ + 1);
  ShowRow(at);
}

void ChartReadout::JumpToExtreme(int direction) {
  const auto& rows = chart_.Measurements().Rows();
  if (rows.empty()) return;
  const std::size_t first = chart_.LastRunStart(), last = rows.size() - 1;
  // Where the velocity turns: above or below the point before and not beyond it after, so that a
  // flat top counts once.
  const auto turns = [&rows](std::size_t row) {
    const double before = rows[row - 1].velocity, here = rows[row].velocity, after = rows[row + 1].velocity;
    return (here > before && here >= after) || (here < before && here <= after);
  };
  const bool onCurve = cursor_ && *cursor_ >= first && *cursor_ <= last;
  // Signed, so that the search may start one before the first row.
  long long at = onCurve         ? static_cast<long long>(*cursor_)
                 : direction < 0 ? static_cast<long long>(last) + 1
                                 : static_cast<long long>(first) - 1;
  for (at += direction; at >= static_cast<long long>(first) && at <= static_cast<long long>(last);
       at += direction) {
    const auto row = static_cast<std::size_t>(at);
    if (row > first && row < last && turns(row)) return ShowRow(row);
  }
}

void ChartReadout::ShowRow(std::size_t row) {
  cursor_ = row;
  const Measurement& point = chart_.Measurements().Rows()[row];
  Show({point.column, point.row},
       {static_cast<double>(HoursSinceStart(point.chartTime)),
        KilometresPerSecondTowardsObserver(point.velocity)},
       true);
}

void ChartReadout::Forget() {
  if (cursor_) Hide();
}

void ChartReadout::Show(QPoint pixel, const ChartReading& reading, bool fromKeyboard) {
  pixel_ = pixel;
  const QString text = QString::fromStdString(ChartReadoutText(reading, decimalSeparator_()));
  layer_->ShowAt(pixel, text);
  // A screen reader hears the keyboard's readings; the pointer's would only chatter.
  view_.setAccessibleDescription(fromKeyboard ? text : chartDescription_);
  if (text == text_) return;
  text_ = text;
  emit ReadoutChanged(text_);
}

void ChartReadout::Hide() {
  cursor_.reset();
  view_.setAccessibleDescription(chartDescription_);
  if (!layer_->isHidden()) layer_->hide();
  if (text_.isEmpty()) return;
  text_.clear();
  emit ReadoutChanged(text_);
}
