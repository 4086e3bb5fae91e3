// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A started and activated main window on the offscreen platform, with a few readers of what it
// shows. Handlers are run through the window's dispatcher, as the event loop would run them.

#include <QPushButton>
#include <QRegion>
#include <QTest>

#include <memory>
#include <set>
#include <utility>

#include "tests/support/pixelcount.h"
#include "ui/window/tform1.h"
#include "ui/window/windowlayout.h"
#include "view/pixelcanvas.h"
#include "view/scenedrawing.h"

inline constexpr Colour TrackGrey = 0x808080;
inline constexpr Colour FrameSilver = 0xC0C0C0;

// A control's place in its parent as the window's table lays it out.
inline QRect LaidOutPlace(std::string_view name) {
  const ControlPlace& place = LaidOut(name).place;
  return {place.left, place.top, place.width, place.height};
}

struct StartedForm {
  std::unique_ptr<TForm1> form = std::make_unique<TForm1>();

  StartedForm() {
    form->showMaximized();
    if (!QTest::qWaitForWindowActive(form.get())) qFatal("the main window was never activated");
  }

  TForm1& operator*() { return *form; }
  TForm1* operator->() { return form.get(); }

  void Run(TForm1::Handler handler, QObject* sender = nullptr) { form->Dispatch(handler, sender); }
  void Ticks(int count) {
    for (int tick = 0; tick < count; ++tick) Run(&TForm1::Timer4Timer);
  }

  Colour ScenePixel(int x, int y) const { return FromQRgb(form->Surface().Screen().pixel(x, y)); }
  Colour ChartPixel(int x, int y) const { return FromQRgb(form->Chart().Picture().pixel(x, y)); }
  int CountScenePixels(Colour colour) const { return CountColour(form->Surface().Screen(), colour); }

  // Places of the track pixels for the present state, drawn on a scene of their own.
  std::set<std::pair<int, int>> TrackPixels() const {
    SimulationState state = form->State();
    SceneSurface surface;
    Scene scene{state, surface, [] { return false; }, [] { return 0; }};
    surface.Refresh();
    DrawOrbitTracks(scene);
    std::set<std::pair<int, int>> places;
    const QImage& screen = surface.Screen();
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x)
        if (FromQRgb(screen.pixel(x, y)) == TrackGrey) places.insert({x, y});
    return places;
  }

  int TrackPixelsShown() const {
    int shown = 0;
    for (const auto& [x, y] : TrackPixels()) shown += ScenePixel(x, y) == TrackGrey;
    return shown;
  }

  QRect MarkerBox(SceneItem marker) const { return {form->Surface().Place(marker), QSize(16, 16)}; }

  // The boxes of both markers where they are now.
  QRegion MarkerArea() const { return QRegion(MarkerBox(SceneItem::Shape2)) + MarkerBox(SceneItem::Shape1); }

  // Track pixels wiped outside `area`, where the repaint after a handler may have cleared them.
  int TrackPixelsMissingOutside(const QRegion& area) const {
    int missing = 0;
    for (const auto& [x, y] : TrackPixels())
      missing += ScenePixel(x, y) != TrackGrey && !area.contains(QPoint(x, y));
    return missing;
  }
};
