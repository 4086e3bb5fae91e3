// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every command of the window that has no button of its own, or a key besides its button: each an
// action with a stable id (its object name, "saveChart"), a German text and its keys. The chart's
// menu lists them in the order they are made here, in groups.

#include <QList>
#include <QObject>
#include <QStringView>

class QAction;
class TForm1;

class WindowCommands : public QObject {
 public:
  // The actions' keys work anywhere in `window`; the commands reach its helpers when triggered.
  explicit WindowCommands(TForm1& window);

  // The action of an id; null where there is none.
  QAction* Action(QStringView id) const;
  // What the chart's menu lists, in order; a null entry stands for a separator.
  QList<QAction*> MenuEntries() const { return menuEntries_; }
  // Every command, in the order made.
  QList<QAction*> Actions() const { return actions_; }

 private:
  QList<QAction*> actions_;
  QList<QAction*> menuEntries_;
};
