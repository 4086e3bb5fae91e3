// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/zoomcontrol.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/classroom/pagefit.h"
#include "ui/classroom/zoomstyle.h"

namespace {

constexpr std::array<const char*, 3> PopupClasses = {"QMenu", "QFileDialog", "QMessageBox"};

const QString ZoomKey = QStringLiteral("Ansicht/Zoom");
const QString FullScreenZoomKey = QStringLiteral("Ansicht/ZoomVollbild");
const QString FullScreenKey = QStringLiteral("Ansicht/Vollbild");

bool IsStep(int percent) {
  return std::find(ZoomControl::Steps.begin(), ZoomControl::Steps.end(), percent) != ZoomControl::Steps.end();
}

// Edges are scaled, not sizes, so that neighbours that touch at 100 % still touch.
QRect Scaled(const QRect& rect, double factor) {
  return QRect(
      QPoint(ZoomedLength(rect.left(), factor), ZoomedLength(rect.top(), factor)),
      QPoint(ZoomedLength(rect.right() + 1, factor) - 1, ZoomedLength(rect.bottom() + 1, factor) - 1));
}

QFont Scaled(QFont font, double factor) {
  if (font.pixelSize() > 0)
    font.setPixelSize(ZoomedLength(font.pixelSize(), factor));
  else
    font.setPointSizeF(font.pointSizeF() * factor);
  return font;
}

bool Remembers() { return !QCoreApplication::organizationName().isEmpty(); }

}  // namespace

ZoomControl::ZoomControl(QWidget& window, QScrollArea& scroller)
    : window_(window),
      scroller_(&scroller),
      content_(scroller.widget()),
      contentSize_(content_->size()),
      windowFont_(window.font()),
      toolTipFont_(QToolTip::font()),
      style_(new ZoomStyle) {
  style_->setParent(&window);
  for (QScrollBar* bar : {scroller.horizontalScrollBar(), scroller.verticalScrollBar()})
    bar->setStyle(style_);
  for (std::size_t i = 0; i < PopupClasses.size(); ++i) popupFonts_[i] = QApplication::font(PopupClasses[i]);
  for (QWidget* widget : content_->findChildren<QWidget*>()) {
    if (widget->isWindow()) continue;
    if (qobject_cast<QScrollBar*>(widget) || qobject_cast<QRadioButton*>(widget)) widget->setStyle(style_);
    Original original{widget->geometry(), {}, 0};
    if (widget->testAttribute(Qt::WA_SetFont)) original.font = widget->font();
    if (auto* frame = dynamic_cast<QFrame*>(widget); frame && frame->frameShape() != QFrame::NoFrame)
      original.lineWidth = frame->lineWidth();
    originals_.insert(widget, original);
  }
  window.installEventFilter(this);
}

void ZoomControl::RestoreRemembered() {
  if (Remembers()) {
    const QSettings settings;
    if (const int percent = settings.value(ZoomKey, 100).toInt(); IsStep(percent))
      windowPercent_ = std::min(percent, LargestFitting());
    if (const int percent = settings.value(FullScreenZoomKey, 0).toInt(); IsStep(percent))
      fullScreenPercent_ = percent;
    restoreFullScreen_ = settings.value(FullScreenKey, false).toBool();
  }
  if (windowPercent_ != 100) Show(windowPercent_);
}

int ZoomControl::FittingPercent(QSize available) const {
  int fitting = Steps.front();
  for (const int percent : Steps) {
    const QSize needed = Scaled(QRect(QPoint(0, 0), contentSize_), percent / 100.0).size();
    if (needed.width() <= available.width() && needed.height() <= available.height()) fitting = percent;
  }
  return fitting;
}

bool ZoomControl::FullScreen() const { return window_.windowState() & Qt::WindowFullScreen; }

int ZoomControl::LargestFitting() const {
  const QScreen* screen = window_.screen();
  return FittingPercent(FullScreen() ? screen->geometry().size() : screen->availableGeometry().size());
}

int ZoomControl::FullScreenPercent() const {
  const int fitting = LargestFitting();
  return fullScreenPercent_ != 0 ? std::min(fullScreenPercent_, fitting) : fitting;
}

void ZoomControl::Step(int direction) {
  const auto shown = std::find(Steps.begin(), Steps.end(), shownPercent_);
  const int next = Steps[std::clamp<std::ptrdiff_t>(shown - Steps.begin() + direction, 0, Steps.size() - 1)];
  if (direction > 0 && next > shownPercent_ && next > LargestFitting()) {
    QToolTip::showText(window_.mapToGlobal(window_.rect().center()),
                       QStringLiteral("Größer passt das Programm nicht auf diesen Bildschirm."), &window_);
    return;
  }
  Choose(next);
}

void ZoomControl::ResetZoom() { Choose(100); }

void ZoomControl::Choose(int percent) {
  (FullScreen() ? fullScreenPercent_ : windowPercent_) = percent;
  Show(percent);
  Remember();
}

void ZoomControl::ToggleFullScreen() { window_.setWindowState(window_.windowState() ^ Qt::WindowFullScreen); }

double ZoomControl::FactorShown(int percent) const {
  const double shrinking = ShrinkingFactor(contentSize_, window_.size());
  return shrinking < 1 ? shrinking : percent / 100.0;
}

void ZoomControl::Show(int percent) {
  shownPercent_ = percent;
  const double factor = FactorShown(percent);
  scroller_->setAlignment(FullScreen() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  style_->SetFactor(factor);
  window_.setFont(Scaled(windowFont_, factor));
  ScaleApplicationFonts(factor);
  content_->setFixedSize(Scaled(QRect(QPoint(0, 0), contentSize_), factor).size());
  for (auto entry = originals_.cbegin(); entry != originals_.cend(); ++entry) {
    QWidget* const widget = entry.key();
    const Original& original = entry.value();
    if (original.font) widget->setFont(Scaled(*original.font, factor));
    if (original.lineWidth > 0)
      static_cast<QFrame*>(widget)->setLineWidth(std::max(1, ZoomedLength(original.lineWidth, factor)));
    QRect geometry = Scaled(original.geometry, factor);
    // Text does not grow exactly in proportion; a label keeps room for all of it.
    if (auto* label = dynamic_cast<QLabel*>(widget); label && factor != 1)
      geometry.setSize(geometry.size().expandedTo(label->sizeHint()));
    widget->setGeometry(geometry);
  }
  // The window's own scroll bars take their thickness from the style.
  for (QScrollBar* bar : {scroller_->horizontalScrollBar(), scroller_->verticalScrollBar()})
    bar->updateGeometry();
  shownFactor_ = factor;
  emit Zoomed(factor);
}

ZoomControl::~ZoomControl() { ScaleApplicationFonts(1); }

// Tooltips, menus and dialogs are windows of their own and take no font from the window.
void ZoomControl::ScaleApplicationFonts(double factor) const {
  QToolTip::setFont(Scaled(toolTipFont_, factor));
  for (std::size_t i = 0; i < PopupClasses.size(); ++i)
    QApplication::setFont(Scaled(popupFonts_[i], factor), PopupClasses[i]);
}

void ZoomControl::Remember() const {
  if (!Remembers()) return;
  QSettings settings;
  settings.setValue(ZoomKey, windowPercent_);
  if (fullScreenPercent_ != 0) settings.setValue(FullScreenZoomKey, fullScreenPercent_);
  settings.setValue(FullScreenKey, FullScreen());
}

bool ZoomControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Show && restoreFullScreen_) {
    // Before the window is mapped, so that it comes up in full screen at once.
    restoreFullScreen_ = false;
    window_.setWindowState(window_.windowState() | Qt::WindowFullScreen);
  } else if (watched == &window_ && event->type() == QEvent::WindowStateChange) {
    Show(FullScreen() ? FullScreenPercent() : windowPercent_);
    Remember();
  } else if (watched == &window_ && event->type() == QEvent::Resize &&
             FactorShown(shownPercent_) != shownFactor_) {
    // The page has been turned or resized: the content fits it anew.
    Show(shownPercent_);
  }
  return false;
}
