// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's pictures are uncompressed 24-bit bitmaps. Qt's general image reader spends about
// forty instructions a pixel on them, and the first picture waits for four of them.

#include <QByteArray>
#include <QImage>
#include <QString>

// The bitmap in RGB32, or a null picture when the bytes are not a whole uncompressed 24-bit one.
QImage DecodeBitmap24(const QByteArray& bytes);

// A picture from the resources in RGB32; what DecodeBitmap24 does not take goes to Qt's reader.
QImage LoadResourcePicture(const QString& path);
