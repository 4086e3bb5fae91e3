// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen reader learns from the objects that make Orca speak: an announcement, a scroll
// bar's readout, a picture's description, and a popup menu that leaves the window alone. Qt sends
// no accessibility event on the offscreen platform, so this looks at the interfaces that Qt's
// AT-SPI bridge reads when it does; tests/e2e/screenreader_test.py hears what Orca says of them.

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include "tests/support/widgettestmain.h"
#include "ui/accessibility/announcer.h"
#include "ui/accessibility/describedpictureinterface.h"
#include "ui/accessibility/popupactivation.h"
#include "ui/accessibility/readingtext.h"
#include "ui/accessibility/readoutbarinterface.h"

namespace {

// Puts `made` in place of the interface that Qt made for its widget.
void UseInterface(QAccessibleInterface* made) {
  QAccessible::deleteAccessibleInterface(
      QAccessible::uniqueId(QAccessible::queryAccessibleInterface(made->object())));
  QAccessible::registerAccessibleInterface(made);
}

QString EccentricityReadout(int position) {
  return position == 0 ? QStringLiteral("0") : QStringLiteral("0,%1").arg(position, 2, 10, QLatin1Char('0'));
}

QString PeriastronReadout(int position) { return QStringLiteral("%1°").arg(position + 180); }

}  // namespace

class ScreenReaderInterfacesTest : public QObject {
  Q_OBJECT

 private slots:
  // Orca speaks a notification when it is shown, by its role and name.
  void anAnnouncementIsAHiddenNotification() {
    QWidget window;
    window.resize(200, 100);
    Announcer announcer(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage before = window.grab().toImage();
    announcer.Say(QStringLiteral("Lauf 3 gestartet, Kurve blau"));
    const QList<QWidget*> notices = window.findChildren<QWidget*>();
    QCOMPARE(notices.size(), 1);
    QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(notices[0]);
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("Lauf 3 gestartet, Kurve blau"));
    QCOMPARE(announcer.LastSentence(), QStringLiteral("Lauf 3 gestartet, Kurve blau"));
    // A changed accessible name would reach Orca as an object, which it refuses to speak.
    QVERIFY(notices[0]->accessibleName().isEmpty());
    QVERIFY(!notices[0]->isVisible());
    QCOMPARE(notices[0]->focusPolicy(), Qt::NoFocus);
    QCOMPARE(window.grab().toImage(), before);
  }

  // Orca 48 speaks a notification's name as AT-SPI keeps it, which learns a new name only from a
  // name-change event: with Qt 6.8 each sentence is reported as the new name before the
  // notification is reported shown. (Qt 6.4 would hand Orca 43 an object for a new name, so there
  // only the showing is reported, and Orca 43 asks for the name then; screenreader_test hears both.)
  void eachAnnouncementIsRenamedBeforeItShows() {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QSKIP("Qt 6.4 passes on no accessibility event without a screen reader");
#else
    static QStringList reported;
    reported.clear();
    const QAccessible::UpdateHandler qts = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
      if (event->accessibleInterface()->role() != QAccessible::Notification) return;
      const QString name = event->accessibleInterface()->text(QAccessible::Name);
      if (event->type() == QAccessible::NameChanged) reported << QStringLiteral("renamed ") + name;
      if (event->type() == QAccessible::ObjectShow) reported << QStringLiteral("shown ") + name;
    });
    QWidget window;
    Announcer announcer(window);
    announcer.Say(QStringLiteral("Lauf 1 gestartet, Kurve schwarz"));
    announcer.Say(QStringLiteral("Angehalten nach 2,4 Umläufen"));
    QAccessible::installUpdateHandler(qts);
    QCOMPARE(reported,
             QStringList({"renamed Lauf 1 gestartet, Kurve schwarz", "shown Lauf 1 gestartet, Kurve schwarz",
                          "renamed Angehalten nach 2,4 Umläufen", "shown Angehalten nach 2,4 Umläufen"}));
#endif
  }

  // Without a screen reader there is nobody to wait for: the program ends at once.
  void aLastWordDelaysNothingWithoutAScreenReader() {
    QWidget window;
    Announcer announcer(window);
    QVERIFY(!QAccessible::isActive());
    int ran = 0;
    announcer.SayThen(QStringLiteral("Programm wird beendet"), [&ran] { ++ran; });
    QCOMPARE(ran, 1);
    QTest::qWait(50);
    QCOMPARE(ran, 1);
    QCOMPARE(announcer.LastSentence(), QStringLiteral("Programm wird beendet"));
  }

  // Orca reads the text at each value change: it must already be the new readout's.
  void aReadoutBarSpeaksEachStepAsItsReadout_data() {
    QTest::addColumn<bool>("periastron");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<double>("value");
    QTest::newRow("eccentricity down") << false << 62 << -1 << "0,61" << 0.61;
    QTest::newRow("eccentricity to 0") << false << 1 << -1 << "0" << 0.0;
    QTest::newRow("periastron up") << true << -1 << 1 << "180 Grad" << 180.0;
    QTest::newRow("periastron to 0") << true << -179 << -1 << "0 Grad" << 0.0;
  }

  void aReadoutBarSpeaksEachStepAsItsReadout() {
    QFETCH(bool, periastron);
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(QString, spoken);
    QFETCH(double, value);
    QScrollBar bar(Qt::Horizontal);
    bar.setRange(periastron ? -180 : 0, periastron ? 180 : 70);
    bar.setValue(start);
    auto* reader = periastron ? new ReadoutBarInterface(&bar, PeriastronReadout, QStringLiteral("Grad"))
                              : new ReadoutBarInterface(&bar, EccentricityReadout, QString());
    UseInterface(reader);
    bar.setValue(start + step);
    QAccessibleInterface* asked = QAccessible::queryAccessibleInterface(&bar);
    QCOMPARE(asked->role(), QAccessible::SpinBox);
    QAccessibleTextInterface* text = asked->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), spoken);
    QCOMPARE(asked->text(QAccessible::Value), spoken);
    QCOMPARE(asked->valueInterface()->currentValue().toDouble(), value);
  }

  void aReadoutBarTakesTheNearestValue() {
    QScrollBar bar(Qt::Horizontal);
    bar.setRange(-180, 180);
    auto* reader = new ReadoutBarInterface(&bar, PeriastronReadout, QStringLiteral("Grad"));
    UseInterface(reader);
    reader->valueInterface()->setCurrentValue(200.4);
    QCOMPARE(bar.value(), 20);
    QCOMPARE(reader->valueInterface()->minimumStepSize().toDouble(), 1.0);
  }

  void aPictureIsDescribedAsItIsNow() {
    QWidget picture;
    int runs = 1;
    auto* reader =
        new DescribedPictureInterface(&picture, [&runs] { return QStringLiteral("%1 Kurven").arg(runs); });
    UseInterface(reader);
    QCOMPARE(reader->role(), QAccessible::Graphic);
    QCOMPARE(reader->text(QAccessible::Description), QStringLiteral("1 Kurven"));
    runs = 2;
    QCOMPARE(reader->text(QAccessible::Description), QStringLiteral("2 Kurven"));
  }

  // The text lies whole under the picture: the page looks as before, the text can be read.
  void aPictureCoversItsText() {
    QWidget page;
    page.resize(300, 200);
    auto* picture = new QWidget(&page);
    picture->setGeometry(20, 10, 200, 150);
    picture->setAutoFillBackground(true);
    QPalette colour = picture->palette();
    colour.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    picture->setPalette(colour);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QImage before = page.grab().toImage();
    QTextEdit* text = LayTextUnder(picture, QStringLiteral("Erklärungen"), InfoPageWords());
    QCOMPARE(page.grab().toImage(), before);
    QVERIFY(text->isVisible());
    QCOMPARE(text->geometry(), picture->geometry());
    picture->setGeometry(40, 20, 250, 170);  // as a zoom step does
    QCOMPARE(text->geometry(), picture->geometry());
    QCOMPARE(page.grab().toImage().pixel(60, 30), QColor(0x12, 0x34, 0x56).rgb());
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(text);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Erklärungen"));
    QVERIFY(reader->state().readOnly);
    QVERIFY(reader->state().focusable);
    // Every formula is there in words.
    QAccessibleTextInterface* words = reader->textInterface();
    QCOMPARE(words->text(0, words->characterCount()).count(QStringLiteral("Formel: ")), 4);
  }

  // A page not yet shown has no text; the text is there, visible and handed on, once it shows.
  void aTextUnderAHiddenPictureWaitsForIt() {
    QWidget window;
    auto* page = new QWidget(&window);
    auto* picture = new QWidget(page);
    picture->setGeometry(20, 10, 200, 150);
    page->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<QTextEdit*> made;
    LayTextUnderWhenShown(picture, QStringLiteral("Erklärungen"), InfoPageWords(),
                          [&](QTextEdit* text) { made.append(text); });
    QVERIFY(!page->findChild<QTextEdit*>());
    page->show();
    QCOMPARE(made.size(), 1);
    QCOMPARE(page->findChild<QTextEdit*>(), made.front());
    QVERIFY(made.front()->isVisible());
    QCOMPARE(made.front()->geometry(), picture->geometry());
    QCOMPARE(made.front()->accessibleName(), QStringLiteral("Erklärungen"));
    page->hide();
    page->show();
    QCOMPARE(made.size(), 1);
    QCOMPARE(page->findChildren<QTextEdit*>().size(), 1);
  }

  // Qt reports the window activated when it loses the keyboard to a popup menu and again when
  // it gets it back, and Orca speaks the window's title each time. Qt learns of it from the
  // window's focus events, which reach the window unless a filter takes them.
  void aPopupMenuLeavesTheWindowAlone_data() {
    QTest::addColumn<bool>("quietened");
    QTest::addColumn<bool>("created");  // before QuietenPopupActivation
    QTest::addColumn<int>("before");    // a focus-out with this reason first, or -1
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("taken");
    const int out = QEvent::FocusOut;
    const int in = QEvent::FocusIn;
    const int popup = Qt::PopupFocusReason;
    const int otherWindow = Qt::ActiveWindowFocusReason;
    QTest::newRow("to a popup, as Qt has it") << false << true << -1 << out << popup << false;
    QTest::newRow("back, as Qt has it") << false << true << popup << in << otherWindow << false;
    QTest::newRow("to a popup") << true << true << -1 << out << popup << true;
    QTest::newRow("to a popup, quietened before shown") << true << false << -1 << out << popup << true;
    QTest::newRow("back from a popup") << true << true << popup << in << otherWindow << true;
    QTest::newRow("to another window") << true << true << -1 << out << otherWindow << false;
    QTest::newRow("back from another window") << true << true << otherWindow << in << otherWindow << false;
    QTest::newRow("Tab from a popup") << true << true << popup << in << int(Qt::TabFocusReason) << false;
  }

  void aPopupMenuLeavesTheWindowAlone() {
    QFETCH(bool, quietened);
    QFETCH(bool, created);
    QFETCH(int, before);
    QFETCH(int, type);
    QFETCH(int, reason);
    QFETCH(bool, taken);
    QWidget window;
    if (created) window.winId();
    if (quietened) QuietenPopupActivation(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (before >= 0) {
      QFocusEvent focusOut(QEvent::FocusOut, static_cast<Qt::FocusReason>(before));
      QCoreApplication::sendEvent(window.windowHandle(), &focusOut);
    }
    QFocusEvent focus(static_cast<QEvent::Type>(type), static_cast<Qt::FocusReason>(reason));
    QCOMPARE(QCoreApplication::sendEvent(window.windowHandle(), &focus), taken);
  }
};

PULSAR_WIDGET_TEST_MAIN(ScreenReaderInterfacesTest)
#include "screenreaderinterfaces_test.moc"
