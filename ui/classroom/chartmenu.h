// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart's menu: a right click on the chart, or `Open` from the keyboard, shows the window's
// commands there, so that every key there is can be found by name. F1 in the open menu closes it and
// asks for help on all of them.

#include <QList>

class QAction;
class QMenu;
class QWidget;

class ChartMenu {
 public:
  // `commands` in menu order; a null entry stands for a separator. `help` is triggered by F1.
  ChartMenu(QWidget& chart, const QList<QAction*>& commands, QAction* help = nullptr);
  ~ChartMenu();
  ChartMenu(const ChartMenu&) = delete;
  ChartMenu& operator=(const ChartMenu&) = delete;

  QMenu* Menu() const { return menu_; }
  // Opens the menu at the chart's centre, its first command chosen.
  void Open();

 private:
  QWidget& chart_;
  QMenu* menu_;
};
