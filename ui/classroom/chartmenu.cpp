// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/chartmenu.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

// A key the menu itself ignores, and the window does not see while the menu is open.
class HelpKey : public QObject {
 public:
  HelpKey(QMenu& menu, QAction& help) : QObject(&menu), menu_(menu), help_(help) {
    menu.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
      return false;
    menu_.close();
    help_.trigger();
    return true;
  }

 private:
  QMenu& menu_;
  QAction& help_;
};

}  // namespace

ChartMenu::ChartMenu(QWidget& chart, const QList<QAction*>& commands, QAction* help)
    : chart_(chart), menu_(new QMenu(chart.window())) {
  if (help) new HelpKey(*menu_, *help);
  menu_->setAccessibleName(QStringLiteral("Diagramm-Menü"));
  for (QAction* command : commands) {
    if (command)
      menu_->addAction(command);
    else
      menu_->addSeparator();
  }
  chart.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&chart, &QWidget::customContextMenuRequested, menu_,
                   [this](QPoint place) { menu_->popup(chart_.mapToGlobal(place)); });
}

ChartMenu::~ChartMenu() { delete menu_; }

void ChartMenu::Open() {
  menu_->popup(chart_.mapToGlobal(chart_.rect().center()));
  // Opened by a key, the menu takes the keyboard at its first command, as a screen reader then
  // says; else the reader hears nothing of the menu until an arrow key, nor of the control that
  // Escape goes back to.
  for (QAction* command : menu_->actions()) {
    if (command->isSeparator() || !command->isEnabled()) continue;
    menu_->setActiveAction(command);
    break;
  }
}
