// SPDX-License-Identifier: GPL-3.0-or-later
#include "controldescription.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QScrollBar>

#include <cmath>
#include <functional>

namespace {

using ReadoutText = std::function<QString(int position)>;

// The number that a readout text shows: "0,62" is 0.62, "179°" is 179.
double ShownNumber(QString text) {
  text.remove(QChar(0x00B0));
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  return text.toDouble();
}

// Reports a scroll bar to assistive technology in the numbers its readout shows, not in raw
// positions. Each value is found by formatting a position with the readout and parsing that text
// back, so the readout has to stay parsable by ShownNumber.
class ReadoutScrollBar : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  ReadoutScrollBar(QScrollBar* bar, ReadoutText readout)
      : QAccessibleWidget(bar, QAccessible::ScrollBar), readout_(std::move(readout)) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters because the caller gets a bare void*: the value interface is the second
    // base class, and its address differs from that of the object itself.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? readout_(Bar()->value()) : QAccessibleWidget::text(kind);
  }

  QVariant currentValue() const override { return Shown(Bar()->value()); }
  QVariant minimumValue() const override { return Shown(Bar()->minimum()); }
  QVariant maximumValue() const override { return Shown(Bar()->maximum()); }
  // The step is the difference between the two lowest readouts: "0,00" and "0,01" give 0.01. The
  // readout must therefore accept the position after the minimum.
  QVariant minimumStepSize() const override { return Shown(Bar()->minimum() + 1) - Shown(Bar()->minimum()); }

  // Takes the position whose readout comes nearest to the value asked for.
  void setCurrentValue(const QVariant& value) override {
    // The readout is an arbitrary function that cannot be inverted, so every position is tried.
    // With readouts 0,60, 0,61 and 0,62, a wanted 0.614 is off by 0.014, 0.004 and 0.006, and the
    // middle one wins. On a tie the lower position stays.
    const double wanted = value.toDouble();
    int best = Bar()->minimum();
    for (int position = best + 1; position <= Bar()->maximum(); ++position)
      if (std::abs(Shown(position) - wanted) < std::abs(Shown(best) - wanted)) best = position;
    Bar()->setValue(best);
  }

 private:
  QScrollBar* Bar() const { return static_cast<QScrollBar*>(widget()); }
  double Shown(int position) const { return ShownNumber(readout_(position)); }

  ReadoutText readout_;
};

// The interfaces that replace Qt's own for some of the window's widgets, by widget.
using InterfaceMaker = std::function<QAccessibleInterface*()>;
// The pointers serve only as keys here. The map is shared by the factory, which reads it, and
// UseOwnInterface, which fills it.
QHash<QObject*, InterfaceMaker>& OwnInterfaces() {
  static QHash<QObject*, InterfaceMaker> makers;
  return makers;
}

QAccessibleInterface* MakeOwnInterface(const QString&, QObject* object) {
  const auto found = OwnInterfaces().constFind(object);
  // Null tells Qt that this factory has nothing for the object, so that it goes on to its other
  // ways of making an interface.
  return found == OwnInterfaces().constEnd() ? nullptr : (*found)();
}

void UseOwnInterface(QWidget* widget, InterfaceMaker maker) {
  // A static initialiser runs once, so the factory is installed a single time however many widgets
  // register.
  static const bool factoryInstalled = (QAccessible::installFactory(MakeOwnInterface), true);
  Q_UNUSED(factoryInstalled);
  // Has to precede the deletion below: from here on, any interface that Qt makes for the widget
  // comes from this maker.
  OwnInterfaces().insert(widget, std::move(maker));
  // A later object may get the same address; a leftover entry would hand it a maker that still
  // points to the destroyed widget.
  QObject::connect(widget, &QObject::destroyed, [widget] { OwnInterfaces().remove(widget); });
  // Qt may have made and kept its own interface while the widget was being set up.
  QAccessible::deleteAccessibleInterface(
      QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
}

// Qt 6.4's AT-SPI bridge passes on no value text, so the value also stands in the bar's description.
void DescribeScrollBar(QScrollBar* bar, const ReadoutText& readout) {
  const auto describe = [bar, readout] { bar->setAccessibleDescription(readout(bar->value())); };
  // valueChanged reports only later changes, so the starting value is described by hand.
  describe();
  QObject::connect(bar, &QScrollBar::valueChanged, bar, describe);
  UseOwnInterface(bar, [bar, readout] { return new ReadoutScrollBar(bar, readout); });
}

void ShowCaption(const ControlDescription& control) {
  if (auto* label = qobject_cast<QLabel*>(control.widget)) {
    label->setText(control.caption);
    // Outside a layout, setText leaves the label at its old size, which could cut off a longer
    // caption.
    label->adjustSize();
  } else if (auto* button = qobject_cast<QAbstractButton*>(control.widget)) {
    button->setText(control.caption);
  }
}

}  // namespace

bool TakesFocus(const ControlDescription& control) {
  switch (control.role) {
    case ControlRole::Button:
    case ControlRole::PairedButton:
    case ControlRole::ScrollBar:
    case ControlRole::Readout:
    case ControlRole::RadioButton:
      return true;
    default:
      return false;
  }
}

void DescribeControls(const ControlTable& controls) {
  for (const ControlDescription& control : controls) {
    // An empty text means "leave as it is": whatever the widget already has is not overwritten.
    if (!control.caption.isEmpty()) ShowCaption(control);
    if (!control.name.isEmpty()) control.widget->setAccessibleName(control.name);
    if (!control.description.isEmpty()) control.widget->setAccessibleDescription(control.description);
    if (!control.toolTip.isEmpty()) control.widget->setToolTip(control.toolTip);
    // Runs after the description above is set, so for a scroll bar the readout replaces any
    // description from the table.
    if (control.role == ControlRole::ScrollBar) {
      // The cast is unchecked: this role requires a QScrollBar and a readout that is set, since
      // calling an empty std::function throws.
      DescribeScrollBar(static_cast<QScrollBar*>(control.widget), control.readout);
    } else if (control.role == ControlRole::Picture) {
      QWidget* const picture = control.widget;
      UseOwnInterface(picture, [picture] { return new QAccessibleWidget(picture, QAccessible::Graphic); });
    }
  }
}
