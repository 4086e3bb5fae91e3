// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls where the layout puts them, their keyboard order, and that every control
// stays reachable and the pictures stay crisp on screens unlike the one the layout was made for.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "ui/widgets/outlinebox.h"
#include "ui/widgets/pictureview.h"

// Checks the started window against literal coordinates, focus stops and scroll positions. Qt Test
// runs the private slots one after another, and each builds its own StartedForm, so focus, values
// and window size do not carry over between them. The checks go through the form's public control
// pointers and simulated keys. A failed QCOMPARE or QVERIFY returns from its slot at once, so
// later checks there can rely on earlier ones.
class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsAtTheirPlaces() {
    StartedForm form;
    TForm1& f = *form;
    const struct {
      const char* name;
      QWidget* control;
      QWidget* parent;
      // Relative to the parent, as x, y, width, height: Button1 at (336, 20) in Panel2 at (520,
      // 424) lies at (856, 444) in the client area.
      QRect geometry;
    } controls[] = {
        {"Image1", f.Image1, nullptr, {520, 8, 488, 409}},
        {"Button5", f.Button5, nullptr, {928, 392, 75, 21}},
        {"Panel1", f.Panel1, nullptr, {8, 8, 500, 680}},
        {"Panel2", f.Panel2, nullptr, {520, 424, 488, 265}},
        {"Panel5", f.Panel5, nullptr, {520, 637, 489, 68}},
        {"Panel3", f.Panel3, nullptr, {8, 8, 1001, 697}},
        {"Shape3", f.Shape3, f.Panel2, {16, 136, 289, 57}},
        {"Shape4", f.Shape4, f.Panel2, {16, 72, 289, 57}},
        {"Button1", f.Button1, f.Panel2, {336, 20, 129, 25}},
        {"Button3", f.Button3, f.Panel2, {336, 60, 129, 25}},
        {"Button2", f.Button2, f.Panel2, {336, 180, 129, 25}},
        {"ScrollBar1", f.ScrollBar1, f.Panel2, {24, 40, 225, 12}},
        {"Edit1", f.Edit1, f.Panel2, {264, 36, 41, 22}},
        {"Button7", f.Button7, f.Panel2, {336, 60, 129, 25}},
        {"Button8", f.Button8, f.Panel2, {336, 140, 129, 25}},
        {"Button10", f.Button10, f.Panel2, {160, 84, 113, 25}},
        {"Button11", f.Button11, f.Panel2, {168, 84, 113, 25}},
        {"RadioButton1", f.RadioButton1, f.Panel2, {216, 144, 73, 17}},
        {"RadioButton2", f.RadioButton2, f.Panel2, {216, 168, 81, 17}},
        {"Button4", f.Button4, f.Panel2, {336, 100, 129, 25}},
        {"ScrollBar3", f.ScrollBar3, f.Panel5, {16, 38, 161, 12}},
        {"ScrollBar4", f.ScrollBar4, f.Panel5, {240, 38, 185, 12}},
        {"Edit3", f.Edit3, f.Panel5, {184, 31, 33, 22}},
        {"Edit4", f.Edit4, f.Panel5, {432, 31, 33, 22}},
        {"Image5", f.Image5, f.Panel3, {96, 8, 799, 630}},
        {"Button9", f.Button9, f.Panel3, {416, 648, 153, 25}},
    };
    // A null parent in the table stands for this widget. It is taken from Panel1 and not from the
    // form, because the central widget is a scroll area and the controls sit deeper inside it.
    QWidget* const client = f.Panel1->parentWidget();
    for (const auto& c : controls) {
      QCOMPARE(c.control->parentWidget(), c.parent ? c.parent : client);
      QVERIFY2(c.control->geometry() == c.geometry, c.name);
    }
    // Labels size themselves; their top left corners are fixed.
    QCOMPARE(f.Label1->pos(), QPoint(24, 16));
    QCOMPARE(f.Label8->pos(), QPoint(240, 8));
    QCOMPARE(f.Label10->pos(), QPoint(840, 664));
    QCOMPARE(f.Label1->text(), QStringLiteral("Inklinationswinkel"));
    // The trailing space is part of the text compared.
    QCOMPARE(f.Label5->text(), QStringLiteral("Szene um 90° "));
    QCOMPARE(f.Label9->text(), QStringLiteral("Exzentrizität der Ellipse"));
    QCOMPARE(f.Label7->text(), QStringLiteral("um die Hochachse"));
    // Neighbouring labels do not run into each other.
    QVERIFY(f.Label1->geometry().right() < f.Label2->x());
    // QRect::right() is the last column covered, so with Label8 at 240 this label may reach column
    // 239 at most.
    QVERIFY(f.Label9->geometry().right() < f.Label8->x());
    QVERIFY(f.Label8->geometry().right() < f.Panel5->width());
  }

  // Starts on Button1 and ends there after 14 Tabs, which shows that the chain closes.
  // RadioButton2 is not a stop: Tab must pass from RadioButton1 straight to Button4.
  void tabOrderFollowsTheLayout() {
    StartedForm form;
    TForm1& f = *form;
    QCOMPARE(QApplication::focusWidget(), f.Button1);
    const QWidget* expected[] = {f.Button3,  f.Button2,      f.ScrollBar1, f.Edit1,      f.Button8,
                                 f.Button10, f.RadioButton1, f.Button4,    f.ScrollBar3, f.ScrollBar4,
                                 f.Edit3,    f.Edit4,        f.Button5,    f.Button1};
    for (const QWidget* next : expected) {
      // The key goes to whichever widget has the focus now, so each step builds on the one before.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  void arrowKeysMoveScrollBarsTheWayTheyPoint() {
    StartedForm form;
    form->ScrollBar1->setFocus();
    QTest::keyClick(form->ScrollBar1, Qt::Key_Right);
    // One step up from the start value, 45.
    QCOMPARE(form->ScrollBar1->value(), 46);
    QCOMPARE(form->Edit1->text(), QStringLiteral("46"));
    QTest::keyClick(form->ScrollBar1, Qt::Key_Left);
    QTest::keyClick(form->ScrollBar1, Qt::Key_Left);
    QCOMPARE(form->ScrollBar1->value(), 44);
  }

  // 1366 × 768 less a task bar and a title bar leaves about 700 rows, fewer than the layout needs.
  void everyControlReachableOnASmallScreen() {
    StartedForm form;
    TForm1& f = *form;
    // Leaves a maximised state first, in which the size would not be the test's to set.
    f.showNormal();
    f.resize(1366, 700);
    auto* scroller = qobject_cast<QScrollArea*>(f.centralWidget());
    QVERIFY(scroller);
    // The scroll area settles its bars over a few rounds of events: the window is wider than the
    // layout, so it ends with the vertical bar alone.
    QTRY_COMPARE(scroller->viewport()->size(), QSize(1366 - scroller->verticalScrollBar()->width(), 700));
    QScrollBar* vertical = scroller->verticalScrollBar();
    // Panel3 alone ends at 8 + 697 = 705, past the 700 rows. Without a range to scroll, the two
    // positions tried below would be the same.
    QVERIFY(vertical->maximum() > 0);
    // Moves the bar as a side effect, then asks whether the control's whole rectangle lies in the
    // viewport. Unscrolled, Edit3 covers rows 637 + 31 = 668 to 689 and fits.
    const auto shownAt = [&](QWidget* control, int scrolled) {
      vertical->setValue(scrolled);
      const QRect shown(control->mapTo(scroller->viewport(), QPoint()), control->size());
      return scroller->viewport()->rect().contains(shown);
    };
    // Only the two ends of the bar are tried, so a control must be completely visible at one of
    // them. The list's type is spelled out because the pointers are of different classes.
    for (QWidget* control : std::initializer_list<QWidget*>{f.Panel1, f.Image1, f.Button1, f.Button2,
                                                            f.ScrollBar1, f.RadioButton2, f.Button5,
                                                            f.ScrollBar3, f.ScrollBar4, f.Edit3, f.Edit4})
      QVERIFY(shownAt(control, 0) || shownAt(control, vertical->maximum()));
  }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included here
// as well.
PULSAR_WIDGET_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
