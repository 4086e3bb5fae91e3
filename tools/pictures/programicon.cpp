#include "programicon.h"

#include <QPainter>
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
      return DrawDesign(Medium()).scaled(size, size);  // unsmoothed: whole pixel blocks
    case 64:
    case 128:
    case 256:
      return DrawDesign(Large()).scaled(size, size);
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
  const QImage icon = DrawProgramIcon(32);
  QByteArray svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\" "
      "shape-rendering=\"crispEdges\">\n<rect width=\"32\" height=\"32\" fill=\"#000\"/>\n<path "
      "fill=\"#fff\" d=\"";
  // Each run of white pixels in a row becomes one rectangle.
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width();) {
      if (icon.pixel(x, y) != qRgb(255, 255, 255)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < icon.width() && icon.pixel(x, y) == qRgb(255, 255, 255)) ++x;
      svg += "M" + QByteArray::number(start) + " " + QByteArray::number(y) + "h" +
             QByteArray::number(x - start) + "v1h-" + QByteArray::number(x - start) + "z";
    }
  }
  svg += "\"/>\n</svg>\n";
  return svg;
}
