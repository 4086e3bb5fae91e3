// SPDX-License-Identifier: GPL-3.0-or-later
// The window is built from its table: every row's control under its name, in its parent, at its
// place, with its caption, font and start-up state. layout_test checks the places against numbers
// of its own; this one that nothing is lost between the table and the widgets.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "ui/widgets/pictureview.h"
#include "ui/window/layoutplacement.h"

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void everyRowBecomesItsControl() {
    StartedForm form;
    QWidget* const client = form->Panel1->parentWidget();
    for (const LaidOutControl& laid : WindowLayout) {
      const QString name = LayoutText(laid.name);
      QWidget* const control = client->findChild<QWidget*>(name);
      QVERIFY2(control, qPrintable(name));
      QCOMPARE(control->parentWidget()->objectName(),
               laid.parent.empty() ? QString() : LayoutText(laid.parent));
      const QRect place = LaidOutPlace(laid.name);
      if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), LayoutText(laid.caption));
        QCOMPARE(label->pos(), place.topLeft());
        QCOMPARE(label->size(), label->sizeHint());
      } else {
        QCOMPARE(control->geometry(), place);
      }
      if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QCOMPARE(button->text(), LayoutText(laid.caption));
        QCOMPARE(button->isChecked(), laid.selected);
      }
      if (laid.fontPixels != 0) {
        QCOMPARE(control->font().pixelSize(), laid.fontPixels);
        QCOMPARE(control->font().bold(), laid.bold);
      }
      QCOMPARE(control->isHidden(), laid.hidden);
      if (auto* bar = qobject_cast<QScrollBar*>(control)) {
        QCOMPARE(bar->minimum(), laid.range.minimum);
        QCOMPARE(bar->maximum(), laid.range.maximum);
        QCOMPARE(bar->value(), laid.range.position);
      }
      // Every readout takes typing, which applies on Return.
      if (auto* readout = qobject_cast<QLineEdit*>(control)) QVERIFY(!readout->isReadOnly());
    }
  }
};

PULSAR_WIDGET_TEST_MAIN(WindowLayoutTest)
#include "windowlayout_test.moc"
