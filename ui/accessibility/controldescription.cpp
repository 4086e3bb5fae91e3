// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/controldescription.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QScrollBar>
#include <functional>

#include "ui/accessibility/captioninterface.h"
#include "ui/accessibility/describedpictureinterface.h"
#include "ui/accessibility/readoutbarinterface.h"

namespace {

// The interfaces that replace Qt's own for some of the window's widgets, by widget.
using InterfaceMaker = std::function<QAccessibleInterface*()>;
QHash<QObject*, InterfaceMaker>& OwnInterfaces() {
  static QHash<QObject*, InterfaceMaker> makers;
  return makers;
}

QAccessibleInterface* MakeOwnInterface(const QString&, QObject* object) {
  const auto found = OwnInterfaces().constFind(object);
  return found == OwnInterfaces().constEnd() ? nullptr : (*found)();
}

void UseOwnInterface(QWidget* widget, InterfaceMaker maker) {
  static const bool factoryInstalled = (QAccessible::installFactory(MakeOwnInterface), true);
  Q_UNUSED(factoryInstalled);
  OwnInterfaces().insert(widget, std::move(maker));
  QObject::connect(widget, &QObject::destroyed, [widget] { OwnInterfaces().remove(widget); });
  // Qt may have made and kept its own interface while the widget was being set up.
  QAccessible::deleteAccessibleInterface(
      QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
}

}  // namespace

void DescribeControls(const ControlTable& controls) {
  QHash<QLabel*, QList<QWidget*>> captioned;
  for (const ControlDescription& control : controls) {
    for (QLabel* caption : control.captions) captioned[caption].append(control.widget);
    QWidget* const widget = control.widget;
    if (!control.name.isEmpty()) widget->setAccessibleName(control.name);
    if (!control.description.isEmpty()) widget->setAccessibleDescription(control.description);
    if (!control.toolTip.isEmpty()) widget->setToolTip(control.toolTip);
    if (control.role == ControlRole::ScrollBar) {
      auto* bar = static_cast<QScrollBar*>(widget);
      UseOwnInterface(bar, [bar, readout = control.readout, unit = control.unit] {
        return new ReadoutBarInterface(bar, readout, unit);
      });
    } else if (control.role == ControlRole::Picture && control.describe) {
      // Reached by a key of the window's, not by Tab, whose order stays that of the controls; then
      // described in words of the moment.
      widget->setFocusPolicy(Qt::ClickFocus);
      UseOwnInterface(widget, [widget, describe = control.describe] {
        return new DescribedPictureInterface(widget, describe);
      });
    } else if (control.role == ControlRole::Picture) {
      UseOwnInterface(widget, [widget] { return new QAccessibleWidget(widget, QAccessible::Graphic); });
    }
  }
  for (auto caption = captioned.cbegin(); caption != captioned.cend(); ++caption) {
    UseOwnInterface(caption.key(), [label = caption.key(), controls = caption.value()] {
      return new CaptionInterface(label, controls);
    });
  }
}
