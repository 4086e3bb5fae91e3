// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// Shows a picture at the top left, unscaled or enlarged without smoothing (shrunk, as a small page in
// the browser shrinks it, smoothed); it only copies the requested rectangle and never computes
// anything itself. Whatever the picture does not cover shows the background colour of its palette,
// which it has from its parent. A picture of its own may come with a finer drawing of it, which is
// shown smoothed down to the view's scale instead.
class PictureView : public QWidget {
 public:
  // A picture that lives elsewhere.
  PictureView(const QImage& picture, QWidget* parent);
  // A picture of its own, decoded from `resource` when the view is first shown: a page that
  // most lessons never open costs nothing at start. `fine`, if given, is the same picture drawn
  // larger, decoded when the view is first painted at a scale other than 1.
  PictureView(const QString& resource, QWidget* parent, const QString& fine = {});

  // View pixels per picture pixel; at a whole factor every picture pixel is an exact block.
  void SetScale(double scale);
  double Scale() const { return scale_; }

  // Repaints what shows the given picture pixels.
  void ShowChanged(const QRect& picturePixels);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QRect ShownPicture() const;
  const QImage& FineAtScale();

  const QImage* picture_;
  QImage own_;
  QString resource_;  // until decoded
  const QString fine_;
  QImage fineAtScale_;  // the fine picture at the present scale, once painted there
  double scale_ = 1;
};
