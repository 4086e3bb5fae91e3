// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/controlfaces.h"

// Returns a fixed list of font families, the preferred one first.
QStringList ControlFaces() {
  return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
          QStringLiteral("DejaVu Sans")};
}
