// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/programicon.h"

#include "tools/pictures/picturefonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One letter as rows of '#' (white) and '.' (black), all rows of equal length.
using Glyph = std::vector<const char*>;

struct Lettering {
  int size;                        // of the icon, frame included
  std::vector<Glyph> top, bottom;  // "PSR" and "1913"
  int topGap, bottomGap;           // columns between the letters
  int topRow, bottomRow;
};

// 3 × 5 letters for 16 pixels; the 1 is two columns wide so that "1913" fits between the frame.
Lettering Small() {
  const Glyph p{"###", "#.#", "###", "#..", "#.."};
  const Glyph s{"###", "#..", "###", "..#", "###"};
  const Glyph r{"##.", "#.#", "##.", "#.#", "#.#"};
  const Glyph one{".#", "##", ".#", ".#", ".#"};
  const Glyph nine{"###", "#.#", "###", "..#", "###"};
  const Glyph three{"###", "..#", ".##", "..#", "###"};
  return {16, {p, s, r}, {one, nine, one, three}, 1, 1, 2, 9};
}

// 5 × 7 letters for 24 pixels.
Lettering Medium() {
  const Glyph p{"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."};
  const Glyph s{".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."};
  const Glyph r{"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
  const Glyph one{".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"};
  const Glyph nine{".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."};
  const Glyph three{".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."};
  return {24, {p, s, r}, {one, nine, one, three}, 1, 1, 4, 13};
}

// 7 × 10 letters with strokes two pixels wide for 32 pixels.
Lettering Large() {
  const Glyph p{"######.", "#######", "##...##", "##...##", "#######",
                "######.", "##.....", "##.....", "##.....", "##....."};
  const Glyph s{".######", "#######", "##.....", "##.....", "######.",
                ".######", ".....##", ".....##", "#######", "######."};
  const Glyph r{"######.", "#######", "##...##", "##...##", "#######",
                "######.", "##.##..", "##..##.", "##...##", "##...##"};
  const Glyph one{"..##", ".###", "####", "..##", "..##", "..##", "..##", "..##", "..##", "..##"};
  const Glyph nine{".#####.", "#######", "##...##", "##...##", "#######",
                   ".######", ".....##", ".....##", "#######", "######."};
  const Glyph three{"######.", "#######", ".....##", ".....##", "..####.",
                    "..#####", ".....##", ".....##", "#######", "######."};
  return {32, {p, s, r}, {one, nine, one, three}, 2, 2, 4, 18};
}

int LineWidth(const std::vector<Glyph>& line, int gap) {
  int width = gap * (static_cast<int>(line.size()) - 1);
  for (const Glyph& glyph : line) width += static_cast<int>(std::strlen(glyph.front()));
  return width;
}

// Centres the line; an odd remainder goes to the right.
void DrawLine(QPainter& painter, const std::vector<Glyph>& line, int gap, int row, int size) {
  int left = (size - LineWidth(line, gap)) / 2;
  for (const Glyph& glyph : line) {
    for (int y = 0; y < static_cast<int>(glyph.size()); ++y) {
      for (int x = 0; glyph[y][x] != '\0'; ++x) {
        if (glyph[y][x] == '#') painter.fillRect(left + x, row + y, 1, 1, Qt::white);
      }
    }
    left += static_cast<int>(std::strlen(glyph.front())) + gap;
  }
}

QImage DrawDesign(const Lettering& lettering) {
  QImage icon(lettering.size, lettering.size, QImage::Format_RGB32);
  icon.fill(Qt::black);
  QPainter painter(&icon);
  painter.setPen(Qt::white);
  painter.drawRect(0, 0, lettering.size - 1, lettering.size - 1);  // the frame, one pixel wide
  DrawLine(painter, lettering.top, lettering.topGap, lettering.topRow, lettering.size);
  DrawLine(painter, lettering.bottom, lettering.bottomGap, lettering.bottomRow, lettering.size);
  return icon;
}

// The vector design in units of the 32 design's pixels: the same frame, and each line of lettering
// in the rows that the 32 design gives it.
constexpr double kDesignSize = 32;
constexpr double kFrameWidth = 1;
constexpr QRectF kTopLine(3, 4, 26, 10);
constexpr QRectF kBottomLine(2.5, 18, 27, 10);

// The outline of `text` as tall as `box`, narrowed where it would be wider, and centred in it.
QPainterPath FittedText(const QString& text, const QRectF& box) {
  QPainterPath outline;
  // At a large size hinting does not bend the outlines.
  outline.addText(0, 0, PictureFont(FontFace::SansCondensedBold, 1000), text);
  const QRectF bounds = outline.boundingRect();
  const double scaleY = box.height() / bounds.height();
  const double scaleX = std::min(scaleY, box.width() / bounds.width());
  QTransform fit;
  fit.translate(box.center().x(), box.top());
  fit.scale(scaleX, scaleY);
  fit.translate(-bounds.center().x(), -bounds.top());
  return fit.map(outline);
}

QPainterPath VectorLettering() {
  QPainterPath lettering = FittedText(QStringLiteral("PSR"), kTopLine);
  lettering.addPath(FittedText(QStringLiteral("1913"), kBottomLine));
  lettering.setFillRule(Qt::WindingFill);  // as SVG's default fill rule, nonzero
  return lettering;
}

QImage DrawVectorIcon(int size) {
  QImage icon(size, size, QImage::Format_RGB32);
  icon.fill(Qt::white);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / kDesignSize, size / kDesignSize);
  const double inside = kDesignSize - 2 * kFrameWidth;
  painter.fillRect(QRectF(kFrameWidth, kFrameWidth, inside, inside), Qt::black);
  painter.fillPath(VectorLettering(), Qt::white);
  return icon;
}

// Three decimals in design units are far below a pixel at 256; trailing zeros are dropped.
QByteArray SvgNumber(double value) {
  QByteArray number = QByteArray::number(value, 'f', 3);
  while (number.endsWith('0')) number.chop(1);
  if (number.endsWith('.')) number.chop(1);
  return number == "-0" ? "0" : number;
}

QByteArray SvgPoint(const QPointF& point) { return SvgNumber(point.x()) + " " + SvgNumber(point.y()); }

// Qt keeps a cubic curve as its first control point followed by two data elements.
QByteArray SvgPathData(const QPainterPath& path) {
  QByteArray data;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    if (element.isMoveTo()) {
      data += (i == 0 ? "M" : "ZM") + SvgPoint(element);
    } else if (element.isLineTo()) {
      data += "L" + SvgPoint(element);
    } else {
      data += "C" + SvgPoint(element) + " " + SvgPoint(path.elementAt(i + 1)) + " " +
              SvgPoint(path.elementAt(i + 2));
      i += 2;
    }
  }
  return data + "Z";
}

}  // namespace

QImage DrawProgramIcon(int size) {
  switch (size) {
    case 16:
      return DrawDesign(Small());
    case 24:
      return DrawDesign(Medium());
    case 32:
      return DrawDesign(Large());
    case 48:
    case 64:
    case 128:
    case 256:
      return DrawVectorIcon(size);
    default:
      throw std::invalid_argument("no program icon of size " + std::to_string(size));
  }
}

QList<QRgb> ProgramIconPalette() {
  return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
          qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
          qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
          qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

QByteArray ProgramIconSvg() {
  const QByteArray size = SvgNumber(kDesignSize);
  const QByteArray inside = SvgNumber(kDesignSize - 2 * kFrameWidth);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
         "\" viewBox=\"0 0 " + size + " " + size + "\">\n<rect width=\"" + size + "\" height=\"" + size +
         "\" fill=\"#fff\"/>\n<rect x=\"" + SvgNumber(kFrameWidth) + "\" y=\"" + SvgNumber(kFrameWidth) +
         "\" width=\"" + inside + "\" height=\"" + inside + "\" fill=\"#000\"/>\n<path fill=\"#fff\" d=\"" +
         SvgPathData(VectorLettering()) + "\"/>\n</svg>\n";
}
