// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/pictures.h"

#include "tools/pictures/chartpicture.h"
#include "tools/pictures/infopage.h"
#include "tools/pictures/picturefiles.h"
#include "tools/pictures/picturefonts.h"
#include "tools/pictures/programicon.h"
#include "tools/pictures/telescope.h"
#include "tools/pictures/turnarrow.h"

// Draws and encodes the pictures one after another and returns them with their relative paths,
// writing nothing to disk. Fonts are loaded first because the information page and the vector
// icons draw text. An exception from any step discards the whole list.
std::vector<PictureFile> MakePictures() {
  LoadPictureFonts();
  std::vector<PictureFile> files;
  files.push_back({QStringLiteral("chart.bmp"), EncodeBmp24(DrawChartPicture())});
  files.push_back({QStringLiteral("telescope.bmp"), EncodeBmp24(DrawTelescope())});
  files.push_back({QStringLiteral("arrow_right.bmp"), EncodeBmp24(DrawTurnArrow(TurnDirection::Right))});
  files.push_back({QStringLiteral("arrow_left.bmp"), EncodeBmp24(DrawTurnArrow(TurnDirection::Left))});
  files.push_back({QStringLiteral("info.jpg"), EncodeJpeg(DrawInfoPage(), 92)});
  // For the zoomed window: smoothed down from three times the size, the page stays sharp.
  files.push_back({QStringLiteral("info_3x.png"), EncodePng(DrawInfoPage(3))});
  // The 32-pixel design is pure black and white, both in the palette; anti-aliased greys would be
  // rejected.
  files.push_back({QStringLiteral("icon.ico"), EncodeIco4(DrawProgramIcon(32), ProgramIconPalette())});
  for (int size : kProgramIconSizes) {
    // One argument fills both places: 48 gives icons/48x48.png.
    files.push_back({QStringLiteral("icons/%1x%1.png").arg(size), EncodePng(DrawProgramIcon(size))});
  }
  files.push_back({QStringLiteral("icons/scalable.svg"), ProgramIconSvg()});
  return files;
}
