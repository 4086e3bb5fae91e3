// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one table of the window's controls: where each stands in its parent, in pixels at 100 %,
// how it looks and how it starts. TForm1 is built from it, row by row in creation order (a later
// control lies above an earlier one); the yardstick program and, through the layout.json that the
// build writes, the end-to-end tests read the same rows. Plain C++ without Qt, so that any of them
// can include it. The scene's own items (stars, pictures, paint box) are laid out in view/.

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

enum class ControlKind {
  SceneView,  // the scene's picture
  ChartView,  // the chart's picture; one row taller than the picture
  PageView,   // the information page's picture
  Panel,
  Outline,  // a frame line round a group of controls
  Button,
  Label,  // sized to its text: only its top left corner is laid out
  ScrollBar,
  Readout,
  RadioButton,
};

struct ControlPlace {
  int left = 0, top = 0, width = 0, height = 0;
};

// A scroll bar's range and its position at start-up.
struct BarRange {
  int minimum = 0, maximum = 0, position = 0;
};

struct LaidOutControl {
  std::string_view name = {};  // TForm1's member and the widget's object name
  ControlKind kind = ControlKind::Label;
  std::string_view parent = {};  // empty: the window's client area
  ControlPlace place = {};
  int fontPixels = 0;  // 0: none of its own, the window's 11 px
  bool bold = false;
  std::string_view caption = {};  // UTF-8
  int tabOrder = -1;              // among its parent's children, -1 for none; a panel passes Tab on
  bool hidden = false;            // at start-up
  bool selected = false;          // radio buttons
  BarRange range = {};            // scroll bars
};

// The controls need 1009 × 705 pixels; the client area keeps the margin on the right and below
// that the left and the top have.
inline constexpr int ClientWidth = 1009 + 8, ClientHeight = 705 + 8;

// clang-format off
inline constexpr auto WindowLayout = std::to_array<LaidOutControl>({
    // The window's direct children.
    {.name = "Image1", .kind = ControlKind::ChartView, .place = {520, 8, 488, 409}},
    {.name = "Button5", .kind = ControlKind::Button, .place = {928, 392, 75, 21}, .fontPixels = 11,
     .caption = "Löschen", .tabOrder = 4},
    {.name = "Panel1", .kind = ControlKind::SceneView, .place = {8, 8, 500, 680}, .tabOrder = 0},
    {.name = "Panel2", .kind = ControlKind::Panel, .place = {520, 424, 488, 265}, .tabOrder = 1},
    // The control panel.
    {.name = "Shape3", .kind = ControlKind::Outline, .parent = "Panel2", .place = {16, 136, 289, 57}},
    {.name = "Label1", .kind = ControlKind::Label, .parent = "Panel2", .place = {24, 16}, .fontPixels = 13,
     .bold = true, .caption = "Inklinationswinkel"},
    {.name = "Label2", .kind = ControlKind::Label, .parent = "Panel2", .place = {152, 16}, .fontPixels = 13,
     .caption = "( Grad )"},
    {.name = "Label5", .kind = ControlKind::Label, .parent = "Panel2", .place = {24, 80}, .fontPixels = 13,
     .bold = true, .caption = "Szene um 90° "},
    {.name = "Label6", .kind = ControlKind::Label, .parent = "Panel2", .place = {24, 156}, .fontPixels = 13,
     .bold = true, .caption = "Rahmen der Bahnebene"},
    {.name = "Label7", .kind = ControlKind::Label, .parent = "Panel2", .place = {24, 104}, .fontPixels = 13,
     .bold = true, .caption = "um die Hochachse"},
    {.name = "Shape4", .kind = ControlKind::Outline, .parent = "Panel2", .place = {16, 72, 289, 57}},
    {.name = "Button1", .kind = ControlKind::Button, .parent = "Panel2", .place = {336, 20, 129, 25},
     .fontPixels = 13, .bold = true, .caption = "Start", .tabOrder = 0},
    {.name = "Button3", .kind = ControlKind::Button, .parent = "Panel2", .place = {336, 60, 129, 25},
     .fontPixels = 13, .bold = true, .caption = "Stop", .tabOrder = 1},
    {.name = "Button2", .kind = ControlKind::Button, .parent = "Panel2", .place = {336, 180, 129, 25},
     .fontPixels = 13, .bold = true, .caption = "ENDE", .tabOrder = 2},
    {.name = "ScrollBar1", .kind = ControlKind::ScrollBar, .parent = "Panel2", .place = {24, 40, 225, 12},
     .tabOrder = 3, .range = {-90, 90, 45}},
    {.name = "Edit1", .kind = ControlKind::Readout, .parent = "Panel2", .place = {264, 36, 41, 22},
     .fontPixels = 13, .bold = true, .tabOrder = 4},
    {.name = "Button7", .kind = ControlKind::Button, .parent = "Panel2", .place = {336, 60, 129, 25},
     .fontPixels = 13, .bold = true, .caption = "Weiter", .tabOrder = 5, .hidden = true},
    {.name = "Button8", .kind = ControlKind::Button, .parent = "Panel2", .place = {336, 140, 129, 25},
     .fontPixels = 13, .bold = true, .caption = "Info", .tabOrder = 6},
    {.name = "Button10", .kind = ControlKind::Button, .parent = "Panel2", .place = {160, 84, 113, 25},
     .fontPixels = 13, .bold = true, .caption = "Drehen", .tabOrder = 7},
    {.name = "Button11", .kind = ControlKind::Button, .parent = "Panel2", .place = {168, 84, 113, 25},
     .fontPixels = 13, .bold = true, .caption = "Zurückdrehen", .tabOrder = 8, .hidden = true},
    {.name = "RadioButton1", .kind = ControlKind::RadioButton, .parent = "Panel2", .place = {216, 144, 73, 17},
     .fontPixels = 13, .caption = "sichtbar", .tabOrder = 9, .selected = true},
    {.name = "RadioButton2", .kind = ControlKind::RadioButton, .parent = "Panel2", .place = {216, 168, 81, 17},
     .fontPixels = 13, .caption = "unsichtbar", .tabOrder = 10},
    {.name = "Button4", .kind = ControlKind::Button, .parent = "Panel2", .place = {336, 100, 129, 25},
     .fontPixels = 13, .bold = true, .caption = "Clipboard", .tabOrder = 11},
    // The orbit-shape panel, over the bottom of the control panel, where that has no controls.
    {.name = "Panel5", .kind = ControlKind::Panel, .place = {520, 637, 489, 68}, .tabOrder = 3},
    {.name = "Label8", .kind = ControlKind::Label, .parent = "Panel5", .place = {240, 8}, .fontPixels = 13,
     .bold = true, .caption = "Lage der Ellipse ( Periastronwink.)"},
    {.name = "Label9", .kind = ControlKind::Label, .parent = "Panel5", .place = {16, 8}, .fontPixels = 13,
     .bold = true, .caption = "Exzentrizität der Ellipse"},
    {.name = "ScrollBar3", .kind = ControlKind::ScrollBar, .parent = "Panel5", .place = {16, 38, 161, 12},
     .tabOrder = 0, .range = {0, 70, 62}},
    {.name = "ScrollBar4", .kind = ControlKind::ScrollBar, .parent = "Panel5", .place = {240, 38, 185, 12},
     .tabOrder = 1, .range = {-180, 180, -1}},
    {.name = "Edit3", .kind = ControlKind::Readout, .parent = "Panel5", .place = {184, 31, 33, 22},
     .fontPixels = 13, .bold = true, .tabOrder = 2},
    {.name = "Edit4", .kind = ControlKind::Readout, .parent = "Panel5", .place = {432, 31, 33, 22},
     .fontPixels = 13, .bold = true, .tabOrder = 3},
    // The information page, over everything while it is shown.
    {.name = "Panel3", .kind = ControlKind::Panel, .place = {8, 8, 1001, 697}, .tabOrder = 2, .hidden = true},
    {.name = "Image5", .kind = ControlKind::PageView, .parent = "Panel3", .place = {96, 8, 799, 630}},
    {.name = "Label10", .kind = ControlKind::Label, .parent = "Panel3", .place = {840, 664}, .fontPixels = 13,
     .caption = "Binär-Pulsar · 2026"},
    {.name = "Button9", .kind = ControlKind::Button, .parent = "Panel3", .place = {416, 648, 153, 25},
     .fontPixels = 13, .bold = true, .caption = "Zurück", .tabOrder = 0},
});
// clang-format on

constexpr const LaidOutControl* FindLaidOut(std::string_view name) {
  for (const LaidOutControl& control : WindowLayout)
    if (control.name == name) return &control;
  return nullptr;
}

// Every name once, and every parent a panel laid out before its children: a table that breaks this
// does not compile. Rows are compared by their place in the table, which stays a constant expression
// under the sanitizers too.
constexpr bool WellFormed() {
  const auto rowOf = [](std::string_view name) {
    std::size_t row = 0;
    while (row < WindowLayout.size() && WindowLayout[row].name != name) ++row;
    return row;
  };
  for (std::size_t row = 0; row < WindowLayout.size(); ++row) {
    const LaidOutControl& control = WindowLayout[row];
    if (control.name.empty() || rowOf(control.name) != row) return false;
    if (control.parent.empty()) continue;
    const std::size_t parent = rowOf(control.parent);
    if (parent >= row || WindowLayout[parent].kind != ControlKind::Panel) return false;
  }
  return true;
}
static_assert(WellFormed());

// The row of a control that the table has.
constexpr const LaidOutControl& LaidOut(std::string_view name) { return *FindLaidOut(name); }

// The control's place in the window's client area.
constexpr ControlPlace InClientArea(const LaidOutControl& control) {
  ControlPlace place = control.place;
  for (const LaidOutControl* parent = FindLaidOut(control.parent); parent;
       parent = FindLaidOut(parent->parent)) {
    place.left += parent->place.left;
    place.top += parent->place.top;
  }
  return place;
}

// Every control that Tab stops at, in the order it does: the parent's children by their tab order,
// a panel's own children in its place. The scene holds none.
inline std::vector<std::string_view> KeyboardOrder(std::string_view parent = {}) {
  std::vector<const LaidOutControl*> children;
  for (const LaidOutControl& control : WindowLayout)
    if (control.parent == parent && control.tabOrder >= 0) children.push_back(&control);
  std::stable_sort(children.begin(), children.end(), [](const LaidOutControl* a, const LaidOutControl* b) {
    return a->tabOrder < b->tabOrder;
  });
  std::vector<std::string_view> order;
  for (const LaidOutControl* child : children) {
    if (child->kind == ControlKind::Panel) {
      const std::vector<std::string_view> inner = KeyboardOrder(child->name);
      order.insert(order.end(), inner.begin(), inner.end());
    } else if (child->kind != ControlKind::SceneView) {
      order.push_back(child->name);
    }
  }
  return order;
}
