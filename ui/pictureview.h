#pragma once

#include <QWidget>

class QImage;
class QRegion;

// Shows a picture that lives elsewhere at the top left, unscaled or enlarged without smoothing;
// it only copies the requested rectangle and never computes anything itself. Whatever the
// picture does not cover shows the parent's background.
class PictureView : public QWidget {
 public:
  PictureView(const QImage& picture, QWidget* parent);

  // View pixels per picture pixel; at a whole factor every picture pixel is an exact block.
  void SetScale(double scale);
  double Scale() const { return scale_; }

  // Repaints what shows the given picture pixels.
  void ShowChanged(const QRegion& picturePixels);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRect ShownPicture() const;

  const QImage& picture_;
  double scale_ = 1;
};

// A rectangle outline one pixel wide, not filled.
class OutlineBox : public QWidget {
 public:
  OutlineBox(QColor colour, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};
