// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio telescope at the bottom of the scene, which stands for the observer on Earth.

#include <QImage>

// 326 × 100: a light-grey dish on its wheeled mount, on black. The scene shows the left 321
// columns; picture column 169 lies under the scene's centre.
QImage DrawTelescope();
