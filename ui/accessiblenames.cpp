// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblenames.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>
#include <functional>

#include "pictureview.h"
#include "readouts.h"
#include "tform1.h"

namespace {

// A scroll bar position as its readout shows it.
using ReadoutText = std::function<QString(int position)>;

// The number that a readout text shows: "0,62" is 0.62, "179°" is 179.
double ShownNumber(QString text) {
  text.remove(QChar(0x00B0));
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  return text.toDouble();
}

class ReadoutScrollBar : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  ReadoutScrollBar(QScrollBar* bar, ReadoutText readout)
      : QAccessibleWidget(bar, QAccessible::ScrollBar), readout_(std::move(readout)) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? readout_(Bar()->value()) : QAccessibleWidget::text(kind);
  }

  QVariant currentValue() const override { return Shown(Bar()->value()); }
  QVariant minimumValue() const override { return Shown(Bar()->minimum()); }
  QVariant maximumValue() const override { return Shown(Bar()->maximum()); }
  QVariant minimumStepSize() const override { return Shown(Bar()->minimum() + 1) - Shown(Bar()->minimum()); }

  // Takes the position whose readout comes nearest to the value asked for.
  void setCurrentValue(const QVariant& value) override {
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

void NameScrollBar(QScrollBar* bar, const QString& name, ReadoutText readout) {
  bar->setAccessibleName(name);
  const auto describe = [bar, readout] { bar->setAccessibleDescription(readout(bar->value())); };
  describe();
  QObject::connect(bar, &QScrollBar::valueChanged, bar, describe);
  UseOwnInterface(bar, [bar, readout] { return new ReadoutScrollBar(bar, readout); });
}

void NamePicture(PictureView* picture, const QString& name, const QString& description) {
  picture->setAccessibleName(name);
  picture->setAccessibleDescription(description);
  UseOwnInterface(picture, [picture] { return new QAccessibleWidget(picture, QAccessible::Graphic); });
}

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// The readout of a model parameter, worked out on a state of its own from the bar's position.
template <typename Setter, typename Text>
ReadoutText ParameterReadout(Setter set, Text text) {
  return [set, text](int position) {
    SimulationState state{};
    set(state, position);
    return FromStd(text(state));
  };
}

}  // namespace

void NameForScreenReaders(TForm1& form) {
  NameScrollBar(form.ScrollBar1, QStringLiteral("Inklinationswinkel"),
                [](int position) { return FromStd(InclinationText(position)); });
  NameScrollBar(form.ScrollBar3, QStringLiteral("Exzentrizität der Ellipse"),
                ParameterReadout(SetEccentricityPercent, [&form](const SimulationState& state) {
                  return EccentricityText(state, form.DecimalSeparator());
                }));
  NameScrollBar(form.ScrollBar4, QStringLiteral("Lage der Ellipse (Periastronwinkel)"),
                ParameterReadout(SetPeriastronDegrees, PeriastronText));

  form.Edit1->setAccessibleName(QStringLiteral("Anzeige Inklinationswinkel in Grad"));
  form.Edit3->setAccessibleName(QStringLiteral("Anzeige Exzentrizität"));
  form.Edit4->setAccessibleName(QStringLiteral("Anzeige Periastronwinkel"));

  NamePicture(form.Panel1, QStringLiteral("Szene"),
              QStringLiteral("Die beiden Neutronensterne auf ihren Bahnen, von der Erde aus gesehen; "
                             "unten das Radioteleskop des Beobachters."));
  NamePicture(form.Image1, QStringLiteral("Diagramm der Radialgeschwindigkeit"),
              QStringLiteral("Die Radialgeschwindigkeit des Pulsars über der Zeit, eine Kurve je Lauf."));
  NamePicture(form.Image5, QStringLiteral("Erklärungen"),
              QStringLiteral("Erklärungen zum Binär-Pulsar PSR 1913+16 mit den Formeln der "
                             "Radialgeschwindigkeit und der Bahnbewegung."));

  form.Panel2->setAccessibleName(QStringLiteral("Steuerung"));
  form.Panel5->setAccessibleName(QStringLiteral("Form der Bahn"));
  form.Panel3->setAccessibleName(QStringLiteral("Informationsseite"));

  form.Button10->setAccessibleDescription(QStringLiteral("Dreht die Szene um 90° um die Hochachse."));
  form.Button11->setAccessibleDescription(QStringLiteral("Dreht die Szene in die Ausgangslage zurück."));
  form.Button4->setAccessibleDescription(QStringLiteral("Kopiert das Diagramm in die Zwischenablage."));
  form.Button5->setAccessibleDescription(QStringLiteral("Löscht die Kurven im Diagramm."));
  form.RadioButton1->setAccessibleDescription(QStringLiteral("Rahmen der Bahnebene"));
  form.RadioButton2->setAccessibleDescription(QStringLiteral("Rahmen der Bahnebene"));
}
