// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/scenesurface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "view/pixelcanvas.h"

namespace {

// Composes a layered scene into one RGB32 picture. Changes to an item's place, size, picture,
// visibility or order only mark the boxes they affect; RepaintMarkedRegions later rebuilds each
// marked box from the background upward, in stacking order, and notes it as repainted. While the
// paint box is composed, its handler draws through the canvas clipped to that box. At other times
// the same canvas draws straight onto the screen and records the changed area, and those pixels
// last only until a repaint covers them.
const QRect SceneRect(0, 0, SceneSurface::Width, SceneSurface::Height);

constexpr Colour Black = 0x000000;
constexpr Colour Yellow = 0x00FFFF;
constexpr Colour MarkerGrey = 0x9E9E9E;

// Room for the boxes that a few handlers mark between two repaints; more only grow the list once.
constexpr std::size_t MarkCapacity = 16;

// A pixel belongs to the ellipse inscribed in a width × height box when its centre lies inside
// or on it. Returns how many pixels row `row` of the box leaves out at each end; twice that
// reaching the width means the row is empty. Exact integer arithmetic keeps the shape symmetric.
int EllipseRowInset(int width, int height, int row) {
  const long long w = width, h = height;
  const long long dy = 2LL * row + 1 - h;  // doubled offset of the pixel centre from the middle
  // The ellipse equation with doubled offsets, multiplied out by w²h²: a pixel is in when dx²h² +
  // dy²w² ≤ w²h². For row 0 of a 4 × 4 box dy is −3 and room 112; dx = −3 gives 144, too much, dx
  // = −1 gives 16, so the inset is 1.
  const long long room = w * w * h * h - dy * dy * w * w;
  // Rounded up, so that an empty row reports at least the full width for odd widths too: 5 gives
  // 3, and twice 3 exceeds 5.
  const int half = (width + 1) / 2;
  int inset = 0;
  while (inset < half) {
    const long long dx = 2LL * inset + 1 - w;
    if (dx * dx * h * h <= room) break;
    ++inset;
  }
  return inset;
}

// The numbers of steps k from `start` in direction `step` (±1) that end in [low, high].
struct StepRange {
  long long first, last;
};
StepRange StepsInto(int start, int step, int low, int high) {
  return step > 0 ? StepRange{low - start, high - start} : StepRange{start - high, start - low};
}

// QRect's intersection, union and containment are calls into Qt's library; a tick asks for some
// fifty of them, each worth a few instructions inline. An empty rectangle overlaps nothing.
QRect Overlap(const QRect& a, const QRect& b) {
  const int left = std::max(a.left(), b.left()), right = std::min(a.right(), b.right());
  const int top = std::max(a.top(), b.top()), bottom = std::min(a.bottom(), b.bottom());
  return left <= right && top <= bottom ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}
QRect Around(const QRect& a, const QRect& b) {
  return QRect(QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
               QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}
bool Holds(const QRect& outer, const QRect& inner) {
  return outer.left() <= inner.left() && inner.right() <= outer.right() && outer.top() <= inner.top() &&
         inner.bottom() <= outer.bottom();
}
// Overlapping, or touching along a side or at a corner.
bool Touch(const QRect& a, const QRect& b) {
  return a.left() <= b.right() + 1 && b.left() <= a.right() + 1 && a.top() <= b.bottom() + 1 &&
         b.top() <= a.bottom() + 1;
}

void FillSpan(QRgb* row, int x0, int x1, Colour colour) { std::fill(row + x0, row + x1, ToQRgb(colour)); }

// Black, with a raised border: light along the top and left, dark along the bottom and right; the
// dark sides take the two corners they share with the light ones.
void FillBackground(const PictureRows& rows, const QRect& region) {
  constexpr int Right = SceneSurface::Width - 1, Bottom = SceneSurface::Height - 1;
  const int left = region.left(), right = region.right();
  const std::size_t bytes = static_cast<std::size_t>(region.width()) * sizeof(QRgb);
  const QRgb* middle = nullptr;  // the first row between top and bottom; all of them are alike
  for (int y = region.top(); y <= region.bottom(); ++y) {
    QRgb* row = rows[y];
    if (y == Bottom) {
      FillSpan(row, left, right + 1, SceneSurface::BorderDark);
    } else if (y == 0) {
      FillSpan(row, left, right + 1, SceneSurface::BorderLight);
      if (right == Right) FillSpan(row, Right, Right + 1, SceneSurface::BorderDark);
    } else if (middle) {
      // A copy runs at the memory's pace; the fill loop takes a step per pixel.
      std::memcpy(row + left, middle, bytes);
    } else {
      FillSpan(row, left, right + 1, Black);
      if (left == 0) FillSpan(row, 0, 1, SceneSurface::BorderLight);
      if (right == Right) FillSpan(row, Right, Right + 1, SceneSurface::BorderDark);
      middle = row + left;
    }
  }
}

}  // namespace

// ---- SceneCanvas ----

Colour SceneCanvas::Pixel(int x, int y) const {
  if (!InClip(x, y)) return InvalidColour;
  return FromQRgb(reinterpret_cast<const QRgb*>(target_->constScanLine(y))[x]);
}

void SceneCanvas::SetPixel(int x, int y, Colour colour) {
  if (watcher_) watcher_(x, y, colour);
  Plot(PictureRows(*target_), x, y, colour);
}

void SceneCanvas::SetPixelWatcher(std::function<void(int, int, Colour)> watcher) {
  watcher_ = std::move(watcher);
}

void SceneCanvas::Stamp(const PictureRows& rows, int x, int y) {
  const int left = x - penWidth_ / 2, top = y - penWidth_ / 2;
  for (int row = top; row < top + penWidth_; ++row)
    for (int column = left; column < left + penWidth_; ++column) Plot(rows, column, row, penColour_);
}

void SceneCanvas::LineTo(int x, int y) {
  const QPoint start = std::exchange(penPos_, QPoint(x, y));
  const int dx = std::abs(x - start.x()), dy = -std::abs(y - start.y());
  const int stepX = start.x() < x ? 1 : -1, stepY = start.y() < y ? 1 : -1;
  const bool alongX = dx >= -dy;
  const long long major = alongX ? dx : -dy, minor = alongX ? -dy : dx;
  if (major == 0) return;
  // A repaint of a small box composes the frame too, and a line crosses it in a few steps or none:
  // only the steps whose stamp reaches the clip are walked. After n steps along the major axis
  // the walk below has made ⌊(2·n·minor + major) / (2·major)⌋ along the other, so its state at
  // the first of them follows in closed form.
  const int reachBefore = penWidth_ / 2, reachAfter = penWidth_ - 1 - penWidth_ / 2;
  // Most lines pass a small box by: their ends tell so at once.
  if (std::max(start.x(), x) + reachAfter < clip_.left() ||
      std::min(start.x(), x) - reachBefore > clip_.right() ||
      std::max(start.y(), y) + reachAfter < clip_.top() ||
      std::min(start.y(), y) - reachBefore > clip_.bottom())
    return;
  const StepRange columns =
      StepsInto(start.x(), stepX, clip_.left() - reachAfter, clip_.right() + reachBefore);
  const StepRange lines = StepsInto(start.y(), stepY, clip_.top() - reachAfter, clip_.bottom() + reachBefore);
  const StepRange& majorRange = alongX ? columns : lines;
  const StepRange& minorRange = alongX ? lines : columns;
  long long first = std::max(0LL, majorRange.first), last = std::min(major - 1, majorRange.last);
  if (minorRange.last < 0) return;
  if (minor == 0) {
    if (minorRange.first > 0) return;
  } else {
    // The steps n whose minor count lies in the range.
    if (minorRange.first > 0)
      first = std::max(first, (major * (2 * minorRange.first - 1) + 2 * minor - 1) / (2 * minor));
    last = std::min(last, (major * (2 * minorRange.last + 1) - 1) / (2 * minor));
  }
  if (first > last) return;
  const long long minorDone = (2 * first * minor + major) / (2 * major);
  const long long stepsX = alongX ? first : minorDone, stepsY = alongX ? minorDone : first;
  int column = start.x() + static_cast<int>(stepsX) * stepX;
  int row = start.y() + static_cast<int>(stepsY) * stepY;
  int error = static_cast<int>(dx + dy + stepsX * dy + stepsY * dx);
  const PictureRows rows(*target_);
  for (long long n = first; n <= last; ++n) {
    Stamp(rows, column, row);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      column += stepX;
    }
    if (twice <= dx) {
      error += dx;
      row += stepY;
    }
  }
}

void SceneCanvas::Ellipse(int left, int top, int right, int bottom) {
  const int width = right - left, height = bottom - top;
  if (width <= 0 || height <= 0) return;
  const int innerLeft = left + penWidth_, innerTop = top + penWidth_;
  const int innerWidth = width - 2 * penWidth_, innerHeight = height - 2 * penWidth_;
  const PictureRows rows(*target_);
  for (int y = top; y < bottom; ++y) {
    const int inset = EllipseRowInset(width, height, y - top);
    int insideBegin = right, insideEnd = right;
    if (innerWidth > 0 && y >= innerTop && y < innerTop + innerHeight) {
      const int innerInset = EllipseRowInset(innerWidth, innerHeight, y - innerTop);
      if (2 * innerInset < innerWidth) {
        insideBegin = innerLeft + innerInset;
        insideEnd = innerLeft + innerWidth - innerInset;
      }
    }
    for (int x = left + inset; x < right - inset; ++x)
      Plot(rows, x, y, x >= insideBegin && x < insideEnd ? Black : penColour_);
  }
}

// ---- SceneSurface ----

SceneSurface::SceneSurface()
    : screen_(Width, Height, QImage::Format_RGB32),
      order_{SceneItem::Shape1, SceneItem::PaintBox1, SceneItem::Shape2,
             SceneItem::Image3, SceneItem::Image4,    SceneItem::Image2},
      canvas_(&screen_, &drawn_) {
  Slot(SceneItem::Shape1) = {QRect(52, 44, 16, 16), true, Yellow, {}};
  Slot(SceneItem::PaintBox1) = {SceneRect, true, Black, {}};
  Slot(SceneItem::Shape2) = {QRect(32, 40, 16, 16), true, MarkerGrey, {}};
  Slot(SceneItem::Image3) = {QRect(188, 408, 120, 120), false, Black, {}};
  Slot(SceneItem::Image4) = {QRect(188, 408, 120, 120), false, Black, {}};
  Slot(SceneItem::Image2) = {QRect(81, 576, 321, 100), true, Black, {}};
  ShapeDisc(SceneItem::Shape1);
  ShapeDisc(SceneItem::Shape2);
  marked_.reserve(MarkCapacity);
  repainted_.reserve(MarkCapacity);
  group_.reserve(MarkCapacity);
  edges_.reserve(2 * MarkCapacity);
  spans_.reserve(MarkCapacity);
  keptAreas_.reserve(2 * MarkCapacity);
  Refresh();
}

// A disc is composed a few times per tick, row by row; its shape changes only with its size.
void SceneSurface::ShapeDisc(SceneItem item) {
  ItemSlot& slot = Slot(item);
  slot.discInsets.resize(static_cast<std::size_t>(std::max(slot.box.height(), 0)));
  for (std::size_t row = 0; row < slot.discInsets.size(); ++row)
    slot.discInsets[row] = EllipseRowInset(slot.box.width(), slot.box.height(), static_cast<int>(row));
}

// Kept as separate rectangles, so that two markers far apart do not repaint all between them;
// folded into one when nobody has taken them for a while. Boxes that overlap or touch, as the
// old, passing and new places of a marker do, are shown as the one rectangle around them: the
// widget then updates once per marker, not once per box. Only what is shown grows, not what is
// composed, so the few pixels more that it copies are the ones it already shows.
void SceneSurface::NoteRepainted(const QRect& region) {
  QRect shown = region;
  for (auto earlier = repainted_.begin(); earlier != repainted_.end();) {
    if (Touch(*earlier, shown)) {
      shown = Around(shown, *earlier);
      repainted_.erase(earlier);
      earlier = repainted_.begin();  // the larger rectangle may reach boxes passed before
    } else {
      ++earlier;
    }
  }
  if (repainted_.size() == repainted_.capacity()) {
    for (const QRect& earlier : repainted_) shown = Around(shown, earlier);
    repainted_.clear();
  }
  repainted_.push_back(shown);
}

void SceneSurface::SetPicture(SceneItem item, const QImage& picture) {
  Slot(item).picture = picture.convertToFormat(QImage::Format_RGB32);
  Slot(item).makePicture = nullptr;
  MarkBox(item);
}

void SceneSurface::SetPicture(SceneItem item, std::function<QImage()> make) {
  if (Slot(item).visible) {
    SetPicture(item, make());
    return;
  }
  Slot(item).makePicture = std::move(make);
}

void SceneSurface::SetPlace(SceneItem item, int left, int top) {
  if (Place(item) == QPoint(left, top)) return;
  // Marked before and after the move: the old box must show what lay beneath, the new one the
  // item.
  MarkBox(item);
  Slot(item).box.moveTo(left, top);
  MarkBox(item);
}

void SceneSurface::SetSize(SceneItem item, int width, int height) {
  if (Size(item) == QSize(width, height)) return;
  MarkBox(item);
  Slot(item).box.setSize({width, height});
  if (item == SceneItem::Shape1 || item == SceneItem::Shape2) ShapeDisc(item);
  MarkBox(item);
}

void SceneSurface::SetVisible(SceneItem item, bool visible) {
  ItemSlot& slot = Slot(item);
  if (slot.visible == visible) return;
  slot.visible = visible;
  if (visible && slot.makePicture)
    slot.picture = std::exchange(slot.makePicture, nullptr)().convertToFormat(QImage::Format_RGB32);
  MarkRegion(Slot(item).box);
}

void SceneSurface::BringToFront(SceneItem item) { MoveInOrder(item, true); }

void SceneSurface::SendToBack(SceneItem item) { MoveInOrder(item, false); }

void SceneSurface::MoveInOrder(SceneItem item, bool toFront) {
  const auto at = std::find(order_.begin(), order_.end(), item);
  if (toFront) {
    // Already in front: nothing is marked, so restacking on each tick costs no repaint while the
    // order holds.
    if (at == order_.end() - 1) return;
    // The rotation keeps the others in their relative order: A, B, C, D with B brought to the
    // front becomes A, C, D, B.
    std::rotate(at, at + 1, order_.end());
  } else {
    if (at == order_.begin()) return;
    std::rotate(order_.begin(), at, at + 1);
  }
  MarkBox(item);
}

// A hidden item covers nothing, so its box needs no repaint.
void SceneSurface::MarkBox(SceneItem item) {
  if (Slot(item).visible) MarkRegion(Slot(item).box);
}

void SceneSurface::MarkRegion(const QRect& region) {
  const bool upsideDown = region.width() < 0 || region.height() < 0;
  const QRect clipped = Overlap(upsideDown ? region.normalized() : region, SceneRect);
  if (clipped.isEmpty()) return;
  for (QRect& marked : marked_) {
    if (Holds(marked, clipped)) return;
    if (Holds(clipped, marked)) {
      marked = clipped;
      return;
    }
  }
  marked_.push_back(clipped);
}

void SceneSurface::Refresh() {
  Compose(SceneRect);
  repainted_.clear();
  NoteRepainted(SceneRect);
  marked_.clear();
}

// Boxes that overlap or touch, as a marker's old, passing and new places do, are composed once,
// as the rectangle around them, instead of each on its own. The few pixels of that rectangle
// that lie in none of them are put back afterwards as they were, so that exactly the boxes are
// repainted.
void SceneSurface::RepaintMarkedRegions() {
  while (!marked_.empty()) {
    group_.assign(1, marked_.front());
    marked_.erase(marked_.begin());
    QRect bounds = group_.front();
    for (auto box = marked_.begin(); box != marked_.end();) {
      if (Touch(*box, bounds)) {
        bounds = Around(bounds, *box);
        group_.push_back(*box);
        marked_.erase(box);
        box = marked_.begin();  // the larger rectangle may reach boxes passed before
      } else {
        ++box;
      }
    }
    KeepOutsideGroup(bounds);
    Compose(bounds);
    PutBackOutsideGroup();
    NoteRepainted(bounds);
  }
}

// Between two rows where a box begins or ends, every row crosses the same boxes: the pixels
// outside them lie in the same columns, found once for all these rows.
void SceneSurface::KeepOutsideGroup(const QRect& bounds) {
  keptAreas_.clear();
  kept_.clear();
  if (group_.size() == 1) return;
  edges_.clear();
  for (const QRect& box : group_) {
    edges_.push_back(box.top());
    edges_.push_back(box.bottom() + 1);
  }
  std::sort(edges_.begin(), edges_.end());
  edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
  const PictureRows rows(screen_);
  for (std::size_t band = 0; band + 1 < edges_.size(); ++band) {
    const int top = edges_[band], bottom = edges_[band + 1] - 1;
    spans_.clear();
    for (const QRect& box : group_)
      if (top >= box.top() && top <= box.bottom()) spans_.emplace_back(box.left(), box.right() + 1);
    std::sort(spans_.begin(), spans_.end());
    const auto keep = [&](int left, int end) {
      keptAreas_.push_back({top, bottom, left, end});
      for (int y = top; y <= bottom; ++y) kept_.insert(kept_.end(), rows[y] + left, rows[y] + end);
    };
    int x = bounds.left();
    for (const auto& [left, end] : spans_) {
      if (x < left) keep(x, left);
      x = std::max(x, end);
    }
    if (x <= bounds.right()) keep(x, bounds.right() + 1);
  }
}

void SceneSurface::PutBackOutsideGroup() {
  const PictureRows rows(screen_);
  const QRgb* kept = kept_.data();
  for (const KeptArea& area : keptAreas_) {
    const int width = area.end - area.left;
    for (int y = area.top; y <= area.bottom; ++y, kept += width)
      std::copy(kept, kept + width, rows[y] + area.left);
  }
}

void SceneSurface::Compose(const QRect& region) {
  // Back to front, each layer overwriting the last; the background first wipes whatever was drawn
  // directly onto this region.
  ComposeBackground(region);
  for (const SceneItem item : order_) {
    const ItemSlot& slot = Slot(item);
    if (!slot.visible) continue;
    switch (item) {
      case SceneItem::Shape1:
      case SceneItem::Shape2:
        ComposeDisc(slot, region);
        break;
      case SceneItem::PaintBox1:
        ComposePaintBox(slot, region);
        break;
      case SceneItem::Image3:
      case SceneItem::Image4:
      case SceneItem::Image2:
        ComposePicture(slot, region);
        break;
    }
  }
}

void SceneSurface::ComposeBackground(const QRect& region) { FillBackground(PictureRows(screen_), region); }

void SceneSurface::ComposeDisc(const ItemSlot& slot, const QRect& region) {
  const QRect area = Overlap(slot.box, region);
  if (area.isEmpty()) return;
  const QRect& box = slot.box;
  const PictureRows rows(screen_);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const int inset = slot.discInsets[static_cast<std::size_t>(y - box.top())];
    const int begin = std::max(box.left() + inset, area.left());
    const int end = std::min(box.left() + box.width() - inset, area.left() + area.width());
    if (begin < end) FillSpan(rows[y], begin, end, slot.colour);
  }
}

void SceneSurface::ComposePicture(const ItemSlot& slot, const QRect& region) {
  const QRect area = slot.picture.isNull()
                         ? QRect()
                         : Overlap(Overlap(QRect(slot.box.topLeft(), slot.picture.size()), slot.box), region);
  if (area.isEmpty()) return;
  const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
  const PictureRows rows(screen_);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(slot.picture.constScanLine(y - slot.box.top()));
    std::memcpy(rows[y] + area.left(), source + (area.left() - slot.box.left()), bytes);
  }
}

void SceneSurface::ComposePaintBox(const ItemSlot& slot, const QRect& region) {
  if (!paintHandler_) return;
  canvas_.screenChanges_ = nullptr;
  canvas_.clip_ = Overlap(slot.box, region);
  paintHandler_();
  canvas_.screenChanges_ = &drawn_;
  canvas_.clip_ = SceneRect;
}
