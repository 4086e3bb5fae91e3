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
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/classroom/pagefit.h"
#include "ui/classroom/rememberedchoices.h"
#include "ui/classroom/windowframe.h"
#include "ui/classroom/zoomstyle.h"

namespace {

// Scales a window's content from the 100 % values captured in the constructor, so that rounding
// does not build up from zoom to zoom. Choices and window events both end in Show, which applies
// one step to style, fonts, sizes and frames and then emits Zoomed. The choices for window and
// full screen are stored apart and limited to the screen only when read. The constructor must run
// once the layout is final, and RestoreRemembered before the window is first shown, or full screen
// is not restored at that showing.
constexpr std::array<const char*, 3> PopupClasses = {"QMenu", "QFileDialog", "QMessageBox"};

const QString ZoomKey = QStringLiteral("Ansicht/Zoom");
const QString FullScreenZoomKey = QStringLiteral("Ansicht/ZoomVollbild");
const QString FullScreenKey = QStringLiteral("Ansicht/Vollbild");

// Edges are scaled, not sizes, so that neighbours that touch at 100 % still touch.
QRect Scaled(const QRect& rect, double factor) {
  // QRect::right() is the last pixel inside, hence the + 1 and - 1: at 200 % a rectangle from 10
  // to 14 becomes 20 to 29, and its neighbour from 15 starts at 30.
  return QRect(
      QPoint(ZoomedLength(rect.left(), factor), ZoomedLength(rect.top(), factor)),
      QPoint(ZoomedLength(rect.right() + 1, factor) - 1, ZoomedLength(rect.bottom() + 1, factor) - 1));
}

// A font set in points has a pixelSize() of -1 and is scaled in points. Below 1 pixel sizes are
// floored but stay at least 1: 11 pixels at 0.8 give 8.8, so 8.
QFont Scaled(QFont font, double factor) {
  // Shrunk into a small page, text is rounded down, so that it never outgrows the boxes that shrink
  // with it.
  if (font.pixelSize() > 0)
    font.setPixelSize(factor < 1 ? std::max(1, static_cast<int>(std::floor(font.pixelSize() * factor)))
                                 : ZoomedLength(font.pixelSize(), factor));
  else
    font.setPointSizeF(font.pointSizeF() * factor);
  return font;
}

}  // namespace

// contentSize_ is read from content_, so content_ must stay declared before it; the scroll area
// must already hold its widget.
ZoomControl::ZoomControl(QWidget& window, QScrollArea& scroller, RememberedChoices* remembered)
    : window_(window),
      scroller_(&scroller),
      remembered_(remembered),
      content_(scroller.widget()),
      contentSize_(content_->size()),
      windowFont_(window.font()),
      toolTipFont_(QToolTip::font()),
      style_(new ZoomStyle) {
  // QWidget::setStyle takes no ownership, so the window becomes the owner.
  style_->setParent(&window);
  for (QScrollBar* bar : {scroller.horizontalScrollBar(), scroller.verticalScrollBar()})
    bar->setStyle(style_);
  for (std::size_t i = 0; i < PopupClasses.size(); ++i) popupFonts_[i] = QApplication::font(PopupClasses[i]);
  for (QWidget* widget : content_->findChildren<QWidget*>()) {
    // Dialogs and other windows of their own are not placed inside the content, so their geometry
    // is left alone.
    if (widget->isWindow()) continue;
    if (qobject_cast<QScrollBar*>(widget) || qobject_cast<QRadioButton*>(widget)) widget->setStyle(style_);
    Original original{widget->geometry(), {}, 0};
    // Other widgets inherit the window's font, which Show scales; giving them one here would cut
    // them off from it.
    if (widget->testAttribute(Qt::WA_SetFont)) original.font = widget->font();
    if (auto* frame = dynamic_cast<QFrame*>(widget); frame && frame->frameShape() != QFrame::NoFrame)
      original.lineWidth = frame->lineWidth();
    originals_.insert(widget, original);
  }
  window.installEventFilter(this);
}

void ZoomControl::RestoreRemembered() {
  if (remembered_) {
    windowPercent_ = remembered_->OneOf(ZoomKey, Steps, 100);
    // 0 stands for no choice made: full screen then takes the largest step that fits.
    fullScreenPercent_ = remembered_->OneOf(FullScreenZoomKey, Steps, 0);
    restoreFullScreen_ = remembered_->Flag(FullScreenKey);
  }
  if (WindowPercent() != 100) Show(WindowPercent());
}

int ZoomControl::FittingPercent(QSize available) const {
  int fitting = Steps.front();
  // Steps rise, so the last one that fits wins: content of 800 by 600 on 1920 by 1080 fits at 150
  // % (1200 by 900) but not at 200 % (1600 by 1200).
  for (const int percent : Steps) {
    const QSize needed = Scaled(QRect(QPoint(0, 0), contentSize_), percent / 100.0).size();
    if (needed.width() <= available.width() && needed.height() <= available.height()) fitting = percent;
  }
  return fitting;
}

bool ZoomControl::FullScreen() const { return window_.windowState() & Qt::WindowFullScreen; }

int ZoomControl::LargestFitting() const {
  const QScreen* screen = window_.screen();
  if (FullScreen()) return FittingPercent(screen->geometry().size());
  // The title bar and the borders take their part of the screen too.
  const QMargins frame = WindowFrame(window_);
  return FittingPercent(screen->availableGeometry().size() -
                        QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
}

int ZoomControl::FullScreenPercent() const {
  const int fitting = LargestFitting();
  // The stored choice stays as it is: 300 chosen where only 200 fits shows 200, and 300 again on a
  // larger screen.
  return fullScreenPercent_ != 0 ? std::min(fullScreenPercent_, fitting) : fitting;
}

int ZoomControl::WindowPercent() const { return std::min(windowPercent_, LargestFitting()); }

int ZoomControl::ShownAtState() const { return FullScreen() ? FullScreenPercent() : WindowPercent(); }

void ZoomControl::Step(int direction) {
  const auto shown = std::find(Steps.begin(), Steps.end(), shownPercent_);
  // Steps from the zoom shown, not the one stored. The index is clamped, so going up from 300
  // yields 300 again, and the tooltip below is skipped because nothing larger was asked for.
  const int next = Steps[std::clamp<std::ptrdiff_t>(shown - Steps.begin() + direction, 0, Steps.size() - 1)];
  if (direction > 0 && next > shownPercent_ && next > LargestFitting()) {
    QToolTip::showText(window_.mapToGlobal(window_.rect().center()),
                       QStringLiteral("Größer passt das Programm nicht auf diesen Bildschirm."), &window_);
    return;
  }
  Choose(next);
}

void ZoomControl::ResetZoom() { Choose(100); }

// Changes only the choice of the present state, so leaving full screen brings back the window's
// own zoom.
void ZoomControl::Choose(int percent) {
  (FullScreen() ? fullScreenPercent_ : windowPercent_) = percent;
  Show(percent);
  Remember();
}

// The exclusive or flips only the full-screen bit and keeps a maximized state; the zoom follows
// through the WindowStateChange event in eventFilter.
void ZoomControl::ToggleFullScreen() { window_.setWindowState(window_.windowState() ^ Qt::WindowFullScreen); }

double ZoomControl::FactorShown(int percent) const {
  const double shrinking = ShrinkingFactor(contentSize_, window_.size());
  return shrinking < 1 ? shrinking : percent / 100.0;
}

void ZoomControl::Show(int percent) {
  shownPercent_ = percent;
  const double factor = FactorShown(percent);
  scroller_->setAlignment(FullScreen() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  // Style and window font come first, because the labels' size hints further down are measured
  // with them.
  style_->SetFactor(factor);
  window_.setFont(Scaled(windowFont_, factor));
  ScaleApplicationFonts(factor);
  content_->setFixedSize(Scaled(QRect(QPoint(0, 0), contentSize_), factor).size());
  for (auto entry = originals_.cbegin(); entry != originals_.cend(); ++entry) {
    QWidget* const widget = entry.key();
    const Original& original = entry.value();
    if (original.font) widget->setFont(Scaled(*original.font, factor));
    // Above 0 only for widgets the constructor found to be a QFrame, which the cast relies on; at
    // least one pixel keeps a shrunk frame visible.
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
  // eventFilter compares against this on a resize, so the layout is redone only when the factor
  // really changes.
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
  if (!remembered_) return;
  remembered_->KeepOneOf(ZoomKey, windowPercent_, Steps, 100);
  remembered_->KeepOneOf(FullScreenZoomKey, fullScreenPercent_, Steps, 0);
  remembered_->KeepFlag(FullScreenKey, FullScreen());
}

bool ZoomControl::eventFilter(QObject* watched, QEvent* event) {
  // The flag is cleared at the first showing, so that hiding and showing the window later does not
  // force full screen again.
  if (watched == &window_ && event->type() == QEvent::Show && restoreFullScreen_) {
    // Before the window is mapped, so that it comes up in full screen at once.
    restoreFullScreen_ = false;
    window_.setWindowState(window_.windowState() | Qt::WindowFullScreen);
  } else if (watched == &window_ && event->type() == QEvent::WindowStateChange) {
    // Each state has its own zoom, so the change of state must pick the step anew before it is
    // remembered.
    Show(ShownAtState());
    Remember();
  } else if (watched == &window_ && event->type() == QEvent::Resize &&
             (shownPercent_ != ShownAtState() || FactorShown(ShownAtState()) != shownFactor_)) {
    // The window manager has framed the window: with its title bar the step may not fit any more. In
    // the browser the page has been turned or resized, and the content fits it anew.
    Show(ShownAtState());
  }
  // The window still handles the event itself.
  return false;
}
