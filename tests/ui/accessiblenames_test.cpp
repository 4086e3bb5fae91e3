// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of each control through Qt's accessibility interface.

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "ui/widgets/pictureview.h"

namespace {

// Builds the started form for each test and reads its controls back through QAccessible, the
// interface a screen reader uses. Interface turns a widget into its accessible counterpart, and
// the tests then compare role, name, value and relations with what is expected. The two
// table-driven tests run once per row of their _data slot; the others take fixed controls or the
// labels found in the form. Setting a value through the interface is checked as well: it has to
// reach the scroll bar.
QAccessibleInterface* Interface(QObject* control) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(control);
  // QVERIFY returns without a value and would not fit a function that returns a pointer; a missing
  // interface ends the program instead.
  if (!found) qFatal("no accessible interface");
  return found;
}

}  // namespace

// Q_OBJECT in a source file needs the moc output included at the end, and QTest finds the tests by
// their private slots.
class AccessibleNamesTest : public QObject {
  Q_OBJECT

 private slots:
  // Orca speaks a spin box by its text, at focus and at every step: the readout with its unit.
  void scrollBarsTellTheirReadouts_data() {
    // QFETCH looks the columns up by these names, and its types have to agree with them.
    QTest::addColumn<int>("bar");  // 1, 3 or 4
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<double>("value");
    const QString inclination = QStringLiteral("Inklinationswinkel");
    const QString eccentricity = QStringLiteral("Exzentrizität der Ellipse");
    const QString periastron = QStringLiteral("Lage der Ellipse (Periastronwinkel)");
    QTest::newRow("inclination at start") << 1 << 45 << inclination << "45 Grad" << 45.0;
    QTest::newRow("inclination lowest") << 1 << -90 << inclination << "-90 Grad" << -90.0;
    QTest::newRow("eccentricity at start") << 3 << 62 << eccentricity << "0,62" << 0.62;
    QTest::newRow("eccentricity 0") << 3 << 0 << eccentricity << "0" << 0.0;
    // The readout is the position plus 180: −1 shows 179, −180 shows 0 and 180 shows 360.
    QTest::newRow("periastron at start") << 4 << -1 << periastron << "179 Grad" << 179.0;
    QTest::newRow("periastron lowest") << 4 << -180 << periastron << "0 Grad" << 0.0;
    QTest::newRow("periastron highest") << 4 << 180 << periastron << "360 Grad" << 360.0;
  }

  void scrollBarsTellTheirReadouts() {
    QFETCH(int, bar);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QFETCH(double, value);
    StartedForm form;
    QScrollBar* const scrollBar = bar == 1   ? form->ScrollBar1
                                  : bar == 3 ? form->ScrollBar3
                                             : form->ScrollBar4;
    scrollBar->setValue(position);
    QAccessibleInterface* reader = Interface(scrollBar);
    QCOMPARE(reader->role(), QAccessible::SpinBox);
    QCOMPARE(reader->text(QAccessible::Name), name);
    QCOMPARE(reader->text(QAccessible::Value), spoken);
    QAccessibleTextInterface* text = reader->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), spoken);
    // The description explains the bar; it no longer repeats the value.
    QVERIFY(reader->text(QAccessible::Description).size() > 20);
    QAccessibleValueInterface* values = reader->valueInterface();
    QVERIFY(values);
    // QCOMPARE allows doubles a small relative difference, enough for 0.62; against an expected 0
    // that tolerance vanishes and the value must be exactly 0.
    QCOMPARE(values->currentValue().toDouble(), value);
    QVERIFY(values->minimumValue().toDouble() <= value && value <= values->maximumValue().toDouble());
  }

  void settingTheValueMovesTheBar() {
    StartedForm form;
    // The value is given in readout units: 200° less 180 is position 20, and 0.3 further down is
    // position 30.
    Interface(form->ScrollBar4)->valueInterface()->setCurrentValue(200.0);
    QCOMPARE(form->ScrollBar4->value(), 20);
    QCOMPARE(form->Edit4->text(), QStringLiteral("200°"));
    Interface(form->ScrollBar3)->valueInterface()->setCurrentValue(0.3);
    QCOMPARE(form->ScrollBar3->value(), 30);
  }

  void everyControlHasAGermanName_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    // The control's object name doubles as the row's name in the test output. The spoken names are
    // decoded as UTF-8 for their umlauts.
    const auto row = [](const char* control, const char* name, QAccessible::Role role) {
      QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(name) << role;
    };
    row("Button1", "Start", QAccessible::PushButton);
    row("Button3", "Stop", QAccessible::PushButton);
    row("Button7", "Weiter", QAccessible::PushButton);
    row("Button2", "ENDE", QAccessible::PushButton);
    row("Button8", "Info", QAccessible::PushButton);
    row("Button9", "Zurück", QAccessible::PushButton);
    row("Button10", "Drehen", QAccessible::PushButton);
    row("Button11", "Zurückdrehen", QAccessible::PushButton);
    row("Button4", "Diagramm in die Zwischenablage kopieren", QAccessible::PushButton);
    row("Button5", "Löschen", QAccessible::PushButton);
    row("RadioButton1", "sichtbar", QAccessible::RadioButton);
    row("RadioButton2", "unsichtbar", QAccessible::RadioButton);
    row("Edit1", "Anzeige Inklinationswinkel in Grad", QAccessible::EditableText);
    row("Edit3", "Anzeige Exzentrizität", QAccessible::EditableText);
    row("Edit4", "Anzeige Periastronwinkel", QAccessible::EditableText);
    row("Panel1", "Szene", QAccessible::Graphic);
    row("Image1", "Diagramm der Radialgeschwindigkeit", QAccessible::Graphic);
    row("Image5", "Erklärungen", QAccessible::Graphic);
  }

  void everyControlHasAGermanName() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    StartedForm form;
    // Found by its object name, the name of its member.
    QWidget* const widget = form->findChild<QWidget*>(control);
    // QVERIFY leaves the slot on failure, so a null widget does not reach Interface below.
    QVERIFY(widget);
    QAccessibleInterface* reader = Interface(widget);
    QCOMPARE(reader->text(QAccessible::Name), name);
    QCOMPARE(reader->role(), role);
    // Every control says what it does, from its own description or its tooltip.
    QVERIFY(!reader->text(QAccessible::Description).isEmpty());
  }

  // Orca 48 reads a panel that the focus enters with every label in it that labels nothing ("Steuerung
  // ( Grad ) Szene um 90° um die Hochachse ..."): each label of the window captions its controls, which
  // keep their own names.
  void everyLabelCaptionsItsControls() {
    // Label5 and Label7 both caption the same two buttons, so a control may stand under more than
    // one label.
    const QMap<QString, QStringList> captions = {
        {"Label1", {"ScrollBar1"}},           {"Label2", {"Edit1"}},
        {"Label5", {"Button10", "Button11"}}, {"Label6", {"RadioButton1", "RadioButton2"}},
        {"Label7", {"Button10", "Button11"}}, {"Label8", {"ScrollBar4"}},
        {"Label9", {"ScrollBar3"}},           {"Label10", {"Image5"}},
    };
    StartedForm form;
    QMap<QString, QStringList> captioned;
    // The anchored pattern takes only labels named "Label" plus digits; any other QLabel in the
    // form stays out.
    for (QLabel* label : form->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label\\d+$")))) {
      QAccessibleInterface* reader = Interface(label);
      QCOMPARE(reader->role(), QAccessible::StaticText);
      QCOMPARE(reader->text(QAccessible::Name), label->text());
      QVERIFY(reader->state().readOnly);
      // operator[] makes an entry even for a label that captions nothing, so such a label fails
      // the final comparison with its empty list.
      QStringList& controls = captioned[label->objectName()];
      for (const auto& [control, relation] : reader->relations(QAccessible::Labelled)) {
        controls << control->object()->objectName();
        // The relation must run one way only: asked from its own side, the control reports no
        // label.
        QVERIFY(control->relations(QAccessible::Label).isEmpty());
      }
      // The expected lists are in sorted order, so the order in which the relations come back does
      // not matter.
      controls.sort();
    }
    QCOMPARE(captioned, captions);
  }

  void readoutsTellWhatTheyShow() {
    StartedForm form;
    for (QLineEdit* readout : {form->Edit1, form->Edit3, form->Edit4})
      QCOMPARE(Interface(readout)->text(QAccessible::Value), readout->text());
    // The loop compares each field only with its own text; this pins the start value 62 to its
    // form with a decimal comma.
    QCOMPARE(Interface(form->Edit3)->text(QAccessible::Value), QStringLiteral("0,62"));
  }
};

PULSAR_WIDGET_TEST_MAIN(AccessibleNamesTest)
#include "accessiblenames_test.moc"
