#include "pictureview.h"

#include <QPaintEvent>
#include <QPainter>

PictureView::PictureView(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(&picture) {}

PictureView::PictureView(const QString& resource, QWidget* parent)
    : QWidget(parent), picture_(&own_), resource_(resource) {}

void PictureView::showEvent(QShowEvent*) {
  if (resource_.isEmpty()) return;
  own_ = QImage(resource_).convertToFormat(QImage::Format_RGB32);
  resource_.clear();
  UpdateOpaque();
}

void PictureView::resizeEvent(QResizeEvent*) { UpdateOpaque(); }

void PictureView::UpdateOpaque() {
  // Where the picture covers the whole view, Qt need not clear the background before each copy.
  setAttribute(Qt::WA_OpaquePaintEvent, picture_->rect().contains(rect()));
}

void PictureView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Whole-pixel scaling only: at a scale factor of 2 every pixel becomes a crisp 2 × 2 block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect area = event->rect() & picture_->rect();
  painter.drawImage(area, *picture_, area);
}

OutlineBox::OutlineBox(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OutlineBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(colour_, 0));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
