// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Encoders of the picture files. Each returns the file's bytes and throws std::runtime_error when
// the result would not have the promised format.

#include <QByteArray>
#include <QImage>
#include <QList>

// Uncompressed bitmap, 24 bits per pixel.
QByteArray EncodeBmp24(const QImage& picture);

// Baseline JPEG with three components, chroma halved in both directions (4:2:0) and a JFIF
// density of 300 × 300 dots per inch.
QByteArray EncodeJpeg(const QImage& picture, int quality);

QByteArray EncodePng(const QImage& picture);

// An icon file holding `picture` as one image of 4 bits per pixel. Every pixel's colour must be
// one of the 16 entries of `palette`.
QByteArray EncodeIco4(const QImage& picture, const QList<QRgb>& palette);
