// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size and place when it is not maximised: as laid out where the screen holds it,
// else fitted into the screen's available area. Run on an offscreen screen of 1366 × 768.

#include <QAccessible>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "ui/classroom/restoredwindowfitter.h"

class RestoreTest : public QObject {
  Q_OBJECT

 private slots:
  void fitIntoArea_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fitted");
    QTest::newRow("large screen holds it") << QRect(0, 0, 2560, 1600) << RestoredWindowBounds;
    QTest::newRow("tall enough, moved up") << QRect(0, 0, 1920, 1400) << QRect(81, 87, 1210, 1313);
    QTest::newRow("laptop") << QRect(0, 0, 1366, 768) << QRect(81, 0, 1210, 768);
    QTest::newRow("laptop with a panel on top") << QRect(0, 32, 1366, 736) << QRect(81, 32, 1210, 736);
    QTest::newRow("narrow") << QRect(0, 0, 1024, 600) << QRect(0, 0, 1024, 600);
    QTest::newRow("second screen to the right") << QRect(1920, 0, 1366, 768) << QRect(1920, 0, 1210, 768);
    QTest::newRow("screen above and left") << QRect(-1366, -768, 1366, 768) << QRect(-1210, -768, 1210, 768);
  }

  void fitIntoArea() {
    QFETCH(QRect, area);
    QFETCH(QRect, fitted);
    QCOMPARE(FitIntoArea(RestoredWindowBounds, area), fitted);
    QVERIFY(area.contains(fitted));
  }

  void restoredWindowFitsTheLaptopScreenAndScrolls() {
    StartedForm form;
    TForm1& f = *form;
    QCOMPARE(f.screen()->availableGeometry(), QRect(0, 0, 1366, 768));
    f.showNormal();
    const QRect available = f.screen()->availableGeometry();
    const auto restoredInside = [&] {
      return !f.isMaximized() && f.frameGeometry() != available && available.contains(f.frameGeometry());
    };
    QVERIFY2(QTest::qWaitFor(restoredInside), "the restored window, frame included, leaves the screen");
    QCOMPARE(f.width(), 1210);  // the screen is wide enough for the laid-out width
    // The controls need 713 rows with their margin: fewer than the window has less its frame and
    // title, so the client area scrolls to reach them.
    auto* scroller = qobject_cast<QScrollArea*>(f.centralWidget());
    QVERIFY(scroller);
    QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
    QVERIFY(scroller->viewport()->height() >= 705 || scroller->verticalScrollBar()->maximum() > 0);
    // A screen reader names the window's own scroll bars where they show.
    for (QScrollBar* bar : {scroller->horizontalScrollBar(), scroller->verticalScrollBar()}) {
      QAccessibleInterface* const read = QAccessible::queryAccessibleInterface(bar);
      QVERIFY(read);
      QVERIFY2(read->text(QAccessible::Name).startsWith(QStringLiteral("Fenster ")),
               qPrintable(read->text(QAccessible::Name)));
    }
  }
};

PULSAR_WIDGET_TEST_MAIN(RestoreTest)
#include "restore_test.moc"
