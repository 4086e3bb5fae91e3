#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// Shows a picture unscaled at the top left; it only copies the requested rectangle and never
// computes anything itself. Whatever the picture does not cover shows the parent's background.
class PictureView : public QWidget {
 public:
  // A picture that lives elsewhere.
  PictureView(const QImage& picture, QWidget* parent);
  // A picture of its own, decoded from `resource` when the view is first shown: a page that
  // most lessons never open costs nothing at start.
  PictureView(const QString& resource, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateOpaque();

  const QImage* picture_;
  QImage own_;
  QString resource_;  // until decoded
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
