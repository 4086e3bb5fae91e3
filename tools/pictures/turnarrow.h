// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arrows shown over the scene while it turns by 90° about its vertical axis and back.

#include <QImage>

enum class TurnDirection { Right, Left };

// 120 × 120, grey on black: the dashed axis of the turn and an arrow around its front, from the
// left to the right (Right) or from the right to the left (Left), head at its end.
QImage DrawTurnArrow(TurnDirection direction);
