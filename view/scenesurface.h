// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene as the window platform shows it: a 500 × 680 picture ("the screen") made of retained
// content, which is composed again whenever a region is repainted, and transient content, which
// the paint box's canvas puts straight onto the screen and which nothing stores.
//
// Retained content, bottom to top: black background with a raised border, then the six items in
// paint order (markers as discs, pictures unscaled at their item's top left and clipped to the
// item, the paint box through its paint handler). Moving, showing, hiding or restacking an item
// marks the boxes concerned; marked regions are repainted only when RepaintMarkedRegions runs,
// which wipes transient content there and leaves everything outside alone.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "sim/simulationstate.h"
#include "view/pixelcanvas.h"

enum class SceneItem { Shape1, PaintBox1, Shape2, Image3, Image4, Image2 };

// The paint box's canvas. It draws on the screen: outside composition over what is there, while
// the paint handler runs into the region being composed. Coordinates are scene pixels; everything
// is clipped to the scene (the paint box covers it all) and, during composition, to that region.
class SceneCanvas {
 public:
  // A read outside the clip yields InvalidColour; a write there has no effect.
  Colour Pixel(int x, int y) const;
  void SetPixel(int x, int y, Colour colour);
  // Many SetPixel calls in `colour` in one operation: `draw` gets a plot(x, y) to call for each.
  template <typename Draw>
  void SetPixels(Colour colour, Draw&& draw) {
    const PictureRows rows(*target_);
    const QRgb rgb = ToQRgb(colour);
    // The bounds of the pixels written, kept here and handed on once.
    int left = std::numeric_limits<int>::max(), top = left, right = std::numeric_limits<int>::min(),
        bottom = right;
    draw([&](int x, int y) {
      if (watcher_) watcher_(x, y, colour);
      if (!InClip(x, y)) return;
      rows[y][x] = rgb;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    });
    if (screenChanges_ && left <= right) *screenChanges_ |= QRect(QPoint(left, top), QPoint(right, bottom));
  }

  void SetPenColor(Colour colour) { penColour_ = colour; }
  void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }

  void MoveTo(int x, int y) { penPos_ = {x, y}; }
  // A straight line from the pen position to (x, y), the end pixel left out, so a closed
  // outline sets each corner once. The pen position moves to (x, y).
  void LineTo(int x, int y);
  // The ellipse inscribed in the box [left, right) × [top, bottom): a ring of pen width in the
  // pen colour, the inside in the brush colour, black (the paint box's colour).
  void Ellipse(int left, int top, int right, int bottom);

  // Sees every SetPixel call, clipped or not; for tests and diagnostics.
  void SetPixelWatcher(std::function<void(int x, int y, Colour colour)> watcher);

 private:
  friend class SceneSurface;
  SceneCanvas(QImage* target, QRect* screenChanges) : target_(target), screenChanges_(screenChanges) {}

  bool InClip(int x, int y) const {
    return x >= clip_.left() && x <= clip_.right() && y >= clip_.top() && y <= clip_.bottom();
  }
  void Plot(const PictureRows& rows, int x, int y, Colour colour) {
    if (!InClip(x, y)) return;
    rows[y][x] = ToQRgb(colour);
    if (!screenChanges_) return;
    QRect& changed = *screenChanges_;
    if (changed.isEmpty()) {
      changed.setCoords(x, y, x, y);
      return;
    }
    if (x < changed.left()) changed.setLeft(x);
    if (x > changed.right()) changed.setRight(x);
    if (y < changed.top()) changed.setTop(y);
    if (y > changed.bottom()) changed.setBottom(y);
  }
  void Stamp(const PictureRows& rows, int x, int y);  // one pen-wide square at a point of a line

  QImage* target_;
  QRect clip_{0, 0, 500, 680};
  QRect* screenChanges_;  // grows with every screen write; null while composing
  Colour penColour_ = 0x000000;
  int penWidth_ = 1;
  QPoint penPos_;
  std::function<void(int, int, Colour)> watcher_;
};

class SceneSurface {
 public:
  static constexpr int Width = 500, Height = 680;
  static constexpr Colour BorderLight = 0xFFFFFF;
  static constexpr Colour BorderDark = 0xA0A0A0;

  // The scene's start-up layout: markers (yellow Shape1, grey Shape2, 16 × 16) at their design
  // places, the paint box over the whole scene, both arrows hidden at (188, 408), the telescope
  // item 321 × 100 at (81, 576); no pictures yet, no paint handler. The screen shows it composed.
  SceneSurface();
  SceneSurface(const SceneSurface&) = delete;
  SceneSurface& operator=(const SceneSurface&) = delete;

  // Draw from this reference; a copy that outlives the next change costs a full copy of the scene.
  const QImage& Screen() const { return screen_; }
  // Hands the screen areas changed since the last call to `take` and forgets them: rectangles
  // that hold every changed pixel and may hold some unchanged ones around them. Rectangles, not a
  // region: the few boxes of a tick reach the widget without building one.
  template <typename Take>
  void TakeChangedRects(Take&& take) {
    if (!drawn_.isEmpty()) take(std::exchange(drawn_, QRect()));
    for (const QRect& region : repainted_) take(region);
    repainted_.clear();
  }

  // The picture of Image2, Image3 or Image4, shown unscaled at the item's top left.
  void SetPicture(SceneItem item, const QImage& picture);
  // The same, made by `make` only when the item is first shown: the turn arrows wait for a turn,
  // which many lessons never have.
  void SetPicture(SceneItem item, std::function<QImage()> make);
  // Each change of place, size or visibility marks the boxes concerned; a change to the same
  // value marks nothing, and neither does anything done to a hidden item.
  void SetPlace(SceneItem item, int left, int top);
  void SetLeft(SceneItem item, int left) { SetPlace(item, left, Place(item).y()); }
  void SetTop(SceneItem item, int top) { SetPlace(item, Place(item).x(), top); }
  QPoint Place(SceneItem item) const { return Slot(item).box.topLeft(); }
  void SetSize(SceneItem item, int width, int height);
  QSize Size(SceneItem item) const { return Slot(item).box.size(); }
  void SetVisible(SceneItem item, bool visible);
  bool IsVisible(SceneItem item) const { return Slot(item).visible; }
  // A change of the paint order marks the item's box; moving it where it already is marks nothing.
  void BringToFront(SceneItem item);
  void SendToBack(SceneItem item);
  // Bottom first.
  std::array<SceneItem, 6> PaintOrder() const { return order_; }

  // The paint box's paint handler; runs once for every region composed.
  void SetPaintHandler(std::function<void()> handler) { paintHandler_ = std::move(handler); }
  SceneCanvas& Canvas() { return canvas_; }

  // Composes the whole scene anew, all of it before the widget shows any of it; pending marks
  // are settled by it.
  void Refresh();
  void MarkRegion(const QRect& region);
  bool HasMarkedRegions() const { return !marked_.empty(); }
  void RepaintMarkedRegions();

 private:
  struct ItemSlot {
    QRect box;
    bool visible = true;
    Colour colour = 0;                         // markers only
    QImage picture;                            // pictures only, Format_RGB32
    std::function<QImage()> makePicture = {};  // until the picture is first shown
    // Markers only: the pixels each row of the disc leaves out at either end, for the box's size.
    std::vector<int> discInsets = {};
  };

  ItemSlot& Slot(SceneItem item) { return items_[static_cast<std::size_t>(item)]; }
  const ItemSlot& Slot(SceneItem item) const { return items_[static_cast<std::size_t>(item)]; }
  void MarkBox(SceneItem item);
  void ShapeDisc(SceneItem item);
  void NoteRepainted(const QRect& region);
  void MoveInOrder(SceneItem item, bool toFront);
  // Composes `region` of the retained picture straight into the screen: nothing shows it before
  // the composition is complete, and the region's transient content goes anyway.
  void Compose(const QRect& region);
  void ComposeBackground(const QRect& region);  // black, with the panel's border
  void ComposeDisc(const ItemSlot& slot, const QRect& region);
  void ComposePicture(const ItemSlot& slot, const QRect& region);
  void ComposePaintBox(const ItemSlot& slot, const QRect& region);

  QImage screen_;
  QRect drawn_;                   // bounds of the direct drawing since the last TakeChangedRects
  std::vector<QRect> repainted_;  // regions repainted since then
  std::array<ItemSlot, 6> items_;
  std::array<SceneItem, 6> order_;
  std::vector<QRect> marked_;
  // RepaintMarkedRegions' room: boxes composed together, the rows where the boxes that a row
  // crosses change, their spans in such a row, and the pixels around them that stay as they are:
  // rows top to bottom, columns left to end, kept one after the other.
  struct KeptArea {
    int top, bottom, left, end;
  };
  void KeepOutsideGroup(const QRect& bounds);
  void PutBackOutsideGroup();
  std::vector<QRect> group_;
  std::vector<int> edges_;
  std::vector<std::pair<int, int>> spans_;
  std::vector<KeptArea> keptAreas_;
  std::vector<QRgb> kept_;
  std::function<void()> paintHandler_;
  SceneCanvas canvas_;
};
