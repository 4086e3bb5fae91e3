// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window's table as JSON for the end-to-end tests, which work the window from outside:
// each control's kind, parent, caption, start-up state and place in the window's client area, and
// the order in which Tab reaches the controls. Plain C++, so that a test of the installed program
// can build it with nothing but a compiler.

#include <cstdio>
#include <string>
#include <string_view>

#include "ui/window/windowlayout.h"

namespace {

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::SceneView:
      return "scene";
    case ControlKind::ChartView:
      return "chart";
    case ControlKind::PageView:
      return "page";
    case ControlKind::Panel:
      return "panel";
    case ControlKind::Outline:
      return "outline";
    case ControlKind::Button:
      return "button";
    case ControlKind::Label:
      return "label";
    case ControlKind::ScrollBar:
      return "scroll bar";
    case ControlKind::Readout:
      return "readout";
    case ControlKind::RadioButton:
      return "radio button";
  }
  return "";
}

}  // namespace

int main() {
  std::printf("{\n  \"client\": [%d, %d],\n  \"controls\": {\n", ClientWidth, ClientHeight);
  for (const LaidOutControl& control : WindowLayout) {
    const ControlPlace place = InClientArea(control);
    std::printf(
        "    %s: {\"kind\": \"%s\", \"parent\": %s, \"caption\": %s, \"place\": [%d, %d, %d, %d], "
        "\"tab_order\": %d, \"hidden\": %s, \"selected\": %s}%s\n",
        Quoted(control.name).c_str(), KindName(control.kind), Quoted(control.parent).c_str(),
        Quoted(control.caption).c_str(), place.left, place.top, place.width, place.height, control.tabOrder,
        control.hidden ? "true" : "false", control.selected ? "true" : "false",
        &control == &WindowLayout.back() ? "" : ",");
  }
  std::printf("  },\n  \"keyboard_order\": [");
  const auto order = KeyboardOrder();
  for (std::size_t i = 0; i < order.size(); ++i)
    std::printf("%s%s", i == 0 ? "" : ", ", Quoted(order[i]).c_str());
  std::printf("]\n}\n");
}
