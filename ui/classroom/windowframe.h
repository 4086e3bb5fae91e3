// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QWidget>
#include <QWindow>

// The window's title bar and borders as the window manager has drawn them; none before it has. A
// widget learns of a change only with its next move or resize.
inline QMargins WindowFrame(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}
