#pragma once

#include <QWidget>

class QImage;

// Shows a picture that lives elsewhere, unscaled at the top left; it only copies the requested
// rectangle and never computes anything itself. Whatever the picture does not cover shows the
// parent's background.
class PictureView : public QWidget {
 public:
  PictureView(const QImage& picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const QImage& picture_;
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
