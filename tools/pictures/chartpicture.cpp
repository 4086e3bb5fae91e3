// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/chartpicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>
#include <cstdlib>
#include <stdexcept>

#include "tools/pictures/picturefonts.h"

namespace {

constexpr int Width = 488, Height = 408;
constexpr QRgb White = 0xFFFFFFFF, Black = 0xFF000000, Border = 0xFFFEFEFE;

constexpr int FontPixels = 12;

const QString VelocityLabel = QStringLiteral("Geschwindigkeit des Sterns in Richtung des Beobachters");
const QString TimeLabel = QStringLiteral("Zeit");
constexpr QRect VelocityLabelArea(QPoint(7, 9), QPoint(20, 381));
constexpr QRect TimeLabelArea(QPoint(430, 209), QPoint(452, 219));

void Fill(QImage& picture, const QRect& area, QRgb colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) picture.setPixel(x, y, colour);
}

// Bresenham, both ends included.
void Line(QImage& picture, QPoint from, QPoint to) {
  const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
  const int sx = from.x() < to.x() ? 1 : -1, sy = from.y() < to.y() ? 1 : -1;
  int error = dx + dy;
  for (QPoint p = from;;) {
    picture.setPixel(p, Black);
    if (p == to) break;
    if (2 * error >= dy) error += dy, p.rx() += sx;
    if (2 * error <= dx) error += dx, p.ry() += sy;
  }
}

void DrawAxes(QImage& picture) {
  // Velocity axis, columns 27–28, tip at the top.
  Fill(picture, QRect(QPoint(27, 8), QPoint(28, 395)), Black);
  Line(picture, {27, 8}, {22, 21});
  Line(picture, {28, 8}, {23, 21});
  Line(picture, {28, 8}, {32, 22});
  Line(picture, {27, 8}, {31, 22});
  // Time axis, rows 202–203, tip at the right.
  Fill(picture, QRect(QPoint(10, 202), QPoint(474, 203)), Black);
  Line(picture, {474, 202}, {454, 198});
  Line(picture, {474, 203}, {454, 199});
  Line(picture, {474, 203}, {454, 207});
  Line(picture, {474, 202}, {454, 206});
}

QRect InkBounds(const QImage& picture) {
  QRect bounds;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != White) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// One line of text on its own white strip, the line box from the ascent to the descent. Only
// black and white come out: no anti-aliasing, glyphs fully hinted to the pixel grid.
QImage RenderLine(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  QImage strip(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent(), QImage::Format_RGB32);
  strip.fill(White);
  QPainter painter(&strip);
  painter.setFont(font);
  painter.setPen(QColor(Qt::black));
  painter.drawText(0, metrics.ascent(), text);
  return strip;
}

// Copies the black pixels of `label` with its top left corner at `at`; returns where the ink went.
QRect Stamp(QImage& picture, const QImage& label, QPoint at) {
  for (int y = 0; y < label.height(); ++y)
    for (int x = 0; x < label.width(); ++x)
      if (label.pixel(x, y) == Black) picture.setPixel(at + QPoint(x, y), Black);
  return InkBounds(label).translated(at);
}

void DrawLabels(QImage& picture) {
  // Sharp black on white: no grey levels, glyphs fitted to the pixel grid.
  QFont font = PictureFont(FontFace::Sans, FontPixels);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  const QFontMetrics metrics(font);

  // Read from bottom to top, ascenders to the left. The time axis crosses the label, so the
  // middle of the gap between "Sterns" and "in" is put on the axis (the boundary of rows 202/203).
  const QImage upright = RenderLine(font, VelocityLabel).transformed(QTransform().rotate(-90));
  const int gapMiddle = metrics.horizontalAdvance(VelocityLabel.left(VelocityLabel.indexOf(" in "))) +
                        metrics.horizontalAdvance(QLatin1Char(' ')) / 2;
  const QRect velocityInk =
      Stamp(picture, upright, {VelocityLabelArea.left(), 203 - upright.height() + gapMiddle});

  // Line box from row 209, ink from column 430.
  const QImage time = RenderLine(font, TimeLabel);
  const QRect timeInk =
      Stamp(picture, time, {TimeLabelArea.left() - InkBounds(time).left(), TimeLabelArea.top()});

  if (!VelocityLabelArea.contains(velocityInk) || !TimeLabelArea.contains(timeInk)) {
    throw std::runtime_error("a label of the chart does not fit its place with this font");
  }
}

}  // namespace

QImage DrawChartPicture() {
  QImage chart(Width, Height, QImage::Format_RGB32);
  chart.fill(Border);
  Fill(chart, QRect(1, 1, Width - 2, Height - 2), White);
  DrawAxes(chart);
  DrawLabels(chart);
  return chart;
}
