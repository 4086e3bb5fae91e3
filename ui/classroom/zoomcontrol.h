// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Full screen and zoom for projectors. The window's content keeps its layout and grows as a
// whole: every control's place and size and every font by the zoom factor; the pictures follow
// `Zoomed`, the scroll bars and radio buttons through their style. At 100 % outside full screen
// nothing differs from the plain layout. The zoom never goes beyond the largest step whose content
// the screen holds: its available area in a window, all of it in full screen, where the content
// is centred on the window colour and starts at that largest step. In the browser the content is
// also fitted below 100 % into a page too small for it, and anew whenever the page changes size.
//
// The zoom chosen in a window, the one chosen in full screen and the full-screen state are kept
// for the next start in `remembered`, when there is one; the choice stays what was kept even when
// a smaller screen starts the window at a smaller step.

#include <QFont>
#include <QHash>
#include <QObject>
#include <QRect>
#include <array>
#include <optional>

class QScrollArea;
class QWidget;
class RememberedChoices;
class ZoomStyle;

class ZoomControl : public QObject {
  Q_OBJECT

 public:
  static constexpr std::array<int, 6> Steps = {100, 125, 150, 200, 250, 300};  // per cent

  // Takes the layout of the scroll area's content as it is now as the 100 % layout. The
  // remembered zoom is shown from `RestoreRemembered` on, at most the largest step that fits.
  ZoomControl(QWidget& window, QScrollArea& scroller, RememberedChoices* remembered = nullptr);
  ~ZoomControl() override;  // the application's fonts as they were

  int ShownPercent() const { return shownPercent_; }

  // The largest step whose content fits into `available` (pixels); 100 % when none does.
  int FittingPercent(QSize available) const;

  void RestoreRemembered();

  // Says so in a tooltip where the next step would not fit.
  void ZoomIn() { Step(+1); }
  void ZoomOut() { Step(-1); }
  void ResetZoom();
  void ToggleFullScreen();

 signals:
  // The content now shows `factor` times its 100 % size.
  void Zoomed(double factor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Original {
    QRect geometry;
    std::optional<QFont> font;  // only where the widget has a font of its own
    int lineWidth = 0;          // frames only
  };

  void Step(int direction);
  void Choose(int percent);
  double FactorShown(int percent) const;
  void Show(int percent);
  void ScaleApplicationFonts(double factor) const;
  void Remember() const;
  bool FullScreen() const;
  int LargestFitting() const;
  int FullScreenPercent() const;
  int WindowPercent() const;
  int ShownAtState() const;

  QWidget& window_;
  QScrollArea* scroller_;
  RememberedChoices* const remembered_;
  QWidget* content_;
  QSize contentSize_;
  QHash<QWidget*, Original> originals_;
  QFont windowFont_;
  QFont toolTipFont_;
  std::array<QFont, 3> popupFonts_;  // of menus, file dialogs and message boxes
  ZoomStyle* style_;                 // the window's; it outlives the controls that use it
  int windowPercent_ = 100;          // the zoom chosen outside full screen
  int fullScreenPercent_ = 0;        // the one chosen in full screen; 0 for the largest that fits
  int shownPercent_ = 100;
  double shownFactor_ = 1;  // below the shown step where the content is fitted into a page
  bool restoreFullScreen_ = false;
};
