// SPDX-License-Identifier: GPL-3.0-or-later
// The chart on a desktop's clipboard, which other programs paste from.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "view/chart.h"

void CopyChartToClipboard(const QImage& chart) {
  auto* data = new QMimeData;
  // A deep copy: were the pixels shared with the clipboard, the next segment would have to copy
  // the whole chart before it could draw.
  data->setImageData(chart.copy());
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(data);  // the clipboard owns `data` from here on
  // A platform without a clipboard shared with other programs (offscreen) does not own one. On
  // X11 the server ignores a claim older than another program's while ownsClipboard() still
  // says yes; asking for the data asks the server who holds the clipboard now.
  if (!clipboard->ownsClipboard() || clipboard->mimeData() != data)
    throw ClipboardError("Zwischenablage kann nicht geöffnet werden");
}
