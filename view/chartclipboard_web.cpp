// SPDX-License-Identifier: GPL-3.0-or-later
// The chart on the clipboard from a page. Browsers hand the clipboard only to a secure page (https,
// or the machine's own address) and only from within a click or a key press; they take pictures
// as PNG. The copy is made there and then, and a browser that refuses it later is told by the page.
#include <emscripten.h>
#include <QBuffer>
#include <QByteArray>

#include "view/chart.h"

namespace {

EM_JS(bool, ClipboardTakesPictures, (), {
  return !!(window.isSecureContext && navigator.clipboard && navigator.clipboard.write &&
            window.ClipboardItem);
});

EM_JS(void, PutPngOnClipboard, (const char* data, int size), {
  const picture = new Blob([HEAPU8.slice(data, data + size)], {
    type:
      "image/png"
  });
  const refused = function(error) {
    if (window.binaerpulsarClipboardRefused) window.binaerpulsarClipboardRefused(error.name);
  };
  navigator.clipboard.write([new ClipboardItem({"image/png" : picture})]).catch(refused);
});

}  // namespace

void CopyChartToClipboard(const QImage& chart) {
  if (!ClipboardTakesPictures())
    throw ClipboardError(
        "Zwischenablage kann nicht geöffnet werden: Der Browser gibt sie nur Seiten frei, die über "
        "https geladen sind.");
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  chart.save(&buffer, "PNG");
  PutPngOnClipboard(png.constData(), static_cast<int>(png.size()));
}
