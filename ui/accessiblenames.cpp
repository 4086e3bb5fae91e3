// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblenames.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>

#include "pictureview.h"
#include "readoutbar.h"
#include "readouts.h"
#include "tform1.h"

namespace {

using ReadoutText = ReadoutBarInterface::Readout;

// The interfaces that replace Qt's own for some of the window's widgets, by widget.
using InterfaceMaker = std::function<QAccessibleInterface*()>;
// A function-local static, so the table is built on first use, whatever the order in which other
// static objects are set up. The keys are plain addresses and own nothing.
QHash<QObject*, InterfaceMaker>& OwnInterfaces() {
  static QHash<QObject*, InterfaceMaker> makers;
  return makers;
}

// Qt's accessibility factory hook. Qt calls it with a class name and the object; the class name is
// ignored because the choice is made per widget, not per class. A null result means "not mine",
// and Qt goes on to its own interface for the object. Each hit runs the maker again and returns a
// new object, which Qt's cache then owns.
QAccessibleInterface* MakeOwnInterface(const QString&, QObject* object) {
  const auto found = OwnInterfaces().constFind(object);
  return found == OwnInterfaces().constEnd() ? nullptr : (*found)();
}

// Registers `maker` for one widget and makes sure the next query reaches it. A second call for the
// same widget replaces its maker but adds another `destroyed` connection, which does no harm as
// removing a missing key does nothing.
void UseOwnInterface(QWidget* widget, InterfaceMaker maker) {
  // installFactory returns nothing, so the comma expression supplies the `true` that the static
  // needs. The factory is thus installed by the first call alone.
  static const bool factoryInstalled = (QAccessible::installFactory(MakeOwnInterface), true);
  Q_UNUSED(factoryInstalled);
  OwnInterfaces().insert(widget, std::move(maker));
  // By the time `destroyed` is sent only the QObject part is left, so the pointer serves as a key
  // and is not followed. Without the removal, a later object at the same address would find a
  // maker that holds a dangling pointer.
  QObject::connect(widget, &QObject::destroyed, [widget] { OwnInterfaces().remove(widget); });
  // Qt may have made and kept its own interface while the widget was being set up.
  QAccessible::deleteAccessibleInterface(
      QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
}

// `readout` turns a bar position into the text to be spoken; `unit` may be empty for a plain
// number. Both are copied into the maker, so the caller's arguments need not outlive this call.
void NameScrollBar(QScrollBar* bar, const QString& name, const QString& explanation, ReadoutText readout,
                   const QString& unit) {
  bar->setAccessibleName(name);
  bar->setAccessibleDescription(explanation);
  UseOwnInterface(bar, [bar, readout, unit] { return new ReadoutBarInterface(bar, readout, unit); });
}

// The Graphic role is what the replacement interface is for; name and description are ordinary
// widget properties.
void NamePicture(PictureView* picture, const QString& name, const QString& description) {
  picture->setAccessibleName(name);
  picture->setAccessibleDescription(description);
  UseOwnInterface(picture, [picture] { return new QAccessibleWidget(picture, QAccessible::Graphic); });
}

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// The readout of a model parameter, worked out on a state of its own from the bar's position.
template <typename Setter, typename Text>
ReadoutText ParameterReadout(Setter set, Text text) {
  // `set` and `text` are captured by value, as the returned function is called long after this one
  // has returned.
  return [set, text](int position) {
    // A fresh state for each call: the running simulation is not touched, and the text depends on
    // the position and not on what the other bars are set to.
    SimulationState state{};
    set(state, position);
    return FromStd(text(state));
  };
}

}  // namespace

// The controls must exist already, since they are all dereferenced here. `form` must also outlive
// the readouts, as one of them keeps a reference to it.
void NameForScreenReaders(TForm1& form) {
  const QString degrees = QStringLiteral("Grad");
  NameScrollBar(
      form.ScrollBar1, QStringLiteral("Inklinationswinkel"),
      QStringLiteral("Neigung der Bahnebene gegen die Blickrichtung, von -90 bis 90 Grad."),
      [](int position) { return FromStd(InclinationText(position)); }, degrees);
  NameScrollBar(form.ScrollBar3, QStringLiteral("Exzentrizität der Ellipse"),
                QStringLiteral("Wie gestreckt die Bahnellipse ist, von 0 für den Kreis bis 0,70."),
                ParameterReadout(SetEccentricityPercent,
                                 [&form](const SimulationState& state) {
                                   // The separator is asked for at each reading, not fixed when
                                   // the names are given.
                                   return EccentricityText(state, form.DecimalSeparator());
                                 }),
                QString());
  NameScrollBar(form.ScrollBar4, QStringLiteral("Lage der Ellipse (Periastronwinkel)"),
                QStringLiteral("Drehung der Ellipse in ihrer Ebene, von 0 bis 360 Grad."),
                ParameterReadout(SetPeriastronDegrees, PeriastronText), degrees);

  // The text fields keep Qt's own interface, so a name is all they get.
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
  // Both radio buttons get the same description because it names what the pair switches, the frame
  // of the orbital plane; which of the two shows it and which hides it is left to the buttons
  // themselves.
  form.RadioButton1->setAccessibleDescription(QStringLiteral("Rahmen der Bahnebene"));
  form.RadioButton2->setAccessibleDescription(QStringLiteral("Rahmen der Bahnebene"));
}
