// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/pictureview.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Qt blends a picture in RGB32 into a backing store in RGBA8888, as the browser's is, pixel by pixel
// through 16 bits a channel; the same opaque pixels in RGBX8888 it copies row by row. Whether this
// painter draws into such a store, unscaled, where the copy is all it takes.
bool CopiesRowsOnlyFromRgbx(QPainter& painter, const QImage& picture) {
  const QPaintDevice* target = painter.paintEngine()->paintDevice();
  return picture.format() == QImage::Format_RGB32 && target && target->devType() == QInternal::Image &&
         static_cast<const QImage*>(target)->format() == QImage::Format_RGBA8888 &&
         painter.deviceTransform().type() <= QTransform::TxTranslate;
}

}  // namespace

// The view paints all of itself, the background beside the picture included, so Qt need not paint
// the widgets below it first: with the chart's one row of background, every segment would
// otherwise have its parents paint their backgrounds under it.
PictureView::PictureView(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(&picture) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureView::PictureView(const QString& resource, QWidget* parent, const QString& fine)
    : QWidget(parent), picture_(&own_), resource_(resource), fine_(fine) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::showEvent(QShowEvent*) {
  if (resource_.isEmpty()) return;
  own_ = QImage(resource_).convertToFormat(QImage::Format_RGB32);
  resource_.clear();
}

void PictureView::SetScale(double scale) {
  scale_ = scale;
  fineAtScale_ = QImage();
  update();
}

QRect PictureView::ShownPicture() const {
  return QRectF(QPointF(0, 0), QSizeF(picture_->size()) * scale_).toAlignedRect();
}

void PictureView::ShowChanged(const QRect& picturePixels) {
  if (scale_ == 1) {
    update(picturePixels);
    return;
  }
  const QRectF shown(QPointF(picturePixels.topLeft()) * scale_, QSizeF(picturePixels.size()) * scale_);
  update(shown.toAlignedRect());
}

void PictureView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!ShownPicture().contains(event->rect())) {
    for (const QRect& beside : QRegion(event->rect()) - ShownPicture())
      painter.fillRect(beside, palette().window());
  }
  // Nearest pixel only: at a scale factor of 2 every pixel becomes a crisp 2 × 2 block. Shrunk below
  // its size in screen pixels (a page smaller than the window, in the browser), a picture is smoothed
  // instead, so that its lines one pixel wide do not drop out.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, scale_ * devicePixelRatioF() < 1);
  if (scale_ == 1) {
    const QRect area = event->rect() & picture_->rect();
    if (!area.isEmpty() && CopiesRowsOnlyFromRgbx(painter, *picture_)) {
      const QImage part(picture_->constScanLine(area.top()) + area.left() * 4, area.width(), area.height(),
                        picture_->bytesPerLine(), QImage::Format_RGB32);
      painter.drawImage(area.topLeft(), part.convertToFormat(QImage::Format_RGBX8888));
      return;
    }
    painter.drawImage(area, *picture_, area);
    return;
  }
  if (!fine_.isEmpty()) {
    const QRect area = event->rect() & ShownPicture();
    painter.drawImage(area, FineAtScale(), area);
    return;
  }
  const QRectF area = event->rect() & ShownPicture();
  const QRect source =
      QRectF(area.topLeft() / scale_, area.size() / scale_).toAlignedRect() & picture_->rect();
  painter.scale(scale_, scale_);
  painter.drawImage(source.topLeft(), *picture_, source);
}

const QImage& PictureView::FineAtScale() {
  if (fineAtScale_.isNull()) {
    // Only the picture at this scale is kept: the fine one is large, and zooming is rare.
    const QImage fine = QImage(fine_).convertToFormat(QImage::Format_RGB32);
    const QSize size = ShownPicture().size();
    fineAtScale_ =
        size == fine.size() ? fine : fine.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return fineAtScale_;
}
