// SPDX-License-Identifier: GPL-3.0-or-later
// The window worked with the keyboard: where the focus goes when buttons swap places, the
// information page keeping the keyboard to itself, Return and Enter, the scroll-bar keys and the
// wheel, and the focus mark.

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "ui/classroom/chartmenu.h"
#include "ui/widgets/focusmark.h"
#include "ui/widgets/pictureview.h"

namespace {

// Searches all descendants, hidden ones too, for an exact caption; the first match wins. A missing
// caption ends the program, so callers need no null check.
QPushButton* ButtonCaptioned(TForm1& form, const QString& caption) {
  for (QPushButton* button : form.findChildren<QPushButton*>())
    if (button->text() == caption) return button;
  qFatal("no button captioned %s", qPrintable(caption));
}

// Tells three cases apart: the caption of a focused button, a question mark for any other focused
// control, and an empty string when nothing has the focus.
QString FocusedCaption() {
  auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
  return button ? button->text() : QApplication::focusWidget() ? QStringLiteral("?") : QString();
}

// Presses a button as a user does: a mouse click, or the key given while it has the focus.
void Press(QPushButton* button, int key) {
  if (key == 0) {
    QTest::mouseClick(button, Qt::LeftButton);
  } else {
    // QTest sends the key straight to the widget it is given, focused or not. Without this line
    // the hand-over under test would start from some other control.
    button->setFocus();
    QTest::keyClick(button, Qt::Key(key));
  }
}

// Runs the turn timer's ticks until the animation ends, as the timer would.
void FinishTurn(StartedForm& form) {
  // Runs the handlers directly instead of waiting for real time. With no turn under way both loops
  // do nothing, so it can follow any button press. The limit of 100 ticks makes an animation that
  // never ends show up as a failed check, not as a hang.
  for (int tick = 0; tick < 100 && form->Timer2->isActive(); ++tick) form.Run(&TForm1::Timer2Timer);
  for (int tick = 0; tick < 100 && form->Timer3->isActive(); ++tick) form.Run(&TForm1::Timer3Timer);
}

// What a key press on the focused control would act on, beneath the information page among others.
struct Beneath {
  int startCount;
  bool turned;
  bool running;
  bool frameShown;
  int inclination;
  // Compares member by member, so a field added here counts in the tests as soon as Seen fills it.
  bool operator==(const Beneath&) const = default;
};

// Taken before and after the keys under test; equal snapshots mean that none of them started or
// stopped a run, turned the scene, changed the radio button or moved the first scroll bar. Other
// controls are not covered.
Beneath Seen(TForm1& form) {
  return {form.State().StartCount, form.State().SceneTurned, form.Timer4->isActive(),
          form.RadioButton1->isChecked(), form.ScrollBar1->value()};
}

}  // namespace

// Each test starts a window of its own and waits until it is active, because widgets get the focus
// only in an active window. Keys are mostly sent to whatever has the focus, so a wrong hand-over
// shows in what the key then does.
class KeyboardAccessTest : public QObject {
  Q_OBJECT

 private slots:
  // clang-format off
  void focusFollowsTheSwappedButton_data() {
    QTest::addColumn<QString>("before");       // buttons pressed by mouse first, "|" between
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("key");              // 0 for a mouse click
    QTest::addColumn<QString>("focusNow");     // "" for no control
    QTest::addColumn<QString>("focusAtEnd");   // once the turn animation has ended
    QTest::newRow("Stop by mouse") << "" << "Stop" << 0 << "Weiter" << "Weiter";
    QTest::newRow("Stop by Space") << "" << "Stop" << int(Qt::Key_Space) << "Weiter" << "Weiter";
    // Weiter is there to be pressed only after Stop has given up its place, hence the button
    // pressed first.
    QTest::newRow("Weiter by mouse") << "Stop" << "Weiter" << 0 << "Stop" << "Stop";
    QTest::newRow("Weiter by Return") << "Stop" << "Weiter" << int(Qt::Key_Return) << "Stop" << "Stop";
    // During the turn the partner is visible but disabled, so nothing has the focus; it arrives
    // once the animation has ended and the partner is enabled.
    QTest::newRow("Drehen by mouse") << "" << "Drehen" << 0 << "" << "Zurückdrehen";
    QTest::newRow("Drehen by Space") << "" << "Drehen" << int(Qt::Key_Space) << "" << "Zurückdrehen";
    QTest::newRow("Zurückdrehen by mouse") << "Drehen" << "Zurückdrehen" << 0 << "" << "Drehen";
    QTest::newRow("Zurückdrehen by Enter")
        << "Drehen" << "Zurückdrehen" << int(Qt::Key_Enter) << "" << "Drehen";
    QTest::newRow("Info by mouse") << "" << "Info" << 0 << "Zurück" << "Zurück";
    QTest::newRow("Info by Space") << "" << "Info" << int(Qt::Key_Space) << "Zurück" << "Zurück";
    QTest::newRow("Zurück by mouse") << "Info" << "Zurück" << 0 << "Info" << "Info";
    QTest::newRow("Zurück by Space") << "Info" << "Zurück" << int(Qt::Key_Space) << "Info" << "Info";
    QTest::newRow("Zurück by Escape") << "Info" << "Zurück" << int(Qt::Key_Escape) << "Info" << "Info";
  }
  // clang-format on

  void focusFollowsTheSwappedButton() {
    QFETCH(QString, before);
    QFETCH(QString, pressed);
    QFETCH(int, key);
    QFETCH(QString, focusNow);
    QFETCH(QString, focusAtEnd);
    StartedForm form;
    // Skipping empty parts makes an empty column mean no button at all; otherwise a button with an
    // empty caption would be looked for.
    for (const QString& caption : before.split(u'|', Qt::SkipEmptyParts)) {
      Press(ButtonCaptioned(*form, caption), 0);
      // Lets a turn end before the next press, since the button that swaps in stays disabled until
      // then.
      FinishTurn(form);
    }
    Press(ButtonCaptioned(*form, pressed), key);
    // Checked before the animation is run to its end, to catch the moment in between. Where no
    // turn is involved, FinishTurn does nothing and both checks expect the same control.
    QCOMPARE(FocusedCaption(), focusNow);
    FinishTurn(form);
    QCOMPARE(FocusedCaption(), focusAtEnd);
  }

  // The fault that once ended the program: Space after a click on "Stop" went to "ENDE".
  void spaceAfterAClickOnStopResumesTheRun() {
    StartedForm form;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QVERIFY(!form->Timer4->isActive());
    // Goes to whichever control has the focus, as a real key would; naming the button here would
    // hide a wrong hand-over.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(form->isVisible());
    QVERIFY(form->Timer4->isActive());
    QVERIFY(form->Button3->isVisible());
  }

  // While "Zurückdrehen" is shown disabled, keys act on nothing; Tab still finds the way on.
  void duringATurnKeysActOnNothing() {
    StartedForm form;
    Press(form->Button10, Qt::Key_Space);
    // Taken after the press, so the turn that has just begun is already part of the picture and
    // only the keys that follow can change it.
    const Beneath before = Seen(*form);
    // Sent to the window, since no control has the focus. Space and Return would press a button,
    // Right would move a scroll bar, and Escape is the key that closes the page.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Right, Qt::Key_Escape})
      QTest::keyClick(&*form, key);
    QCOMPARE(Seen(*form), before);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(&*form, Qt::Key_Tab);
    QWidget* const chosen = QApplication::focusWidget();
    QVERIFY(chosen && chosen->isVisible() && chosen->isEnabled());
    // The end of the turn enables the partner, which would now take a pending focus; a control
    // reached by Tab meanwhile must cancel that.
    FinishTurn(form);
    QCOMPARE(QApplication::focusWidget(), chosen);  // a focus the user chose stays
  }

  void informationPageKeepsTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Has to be even: the page has two stops, and only after an even number of presses is the
    // focus back on the button that the Space below is meant to press.
    QTest::addColumn<int>("presses");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 20;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << 20;
    // Qt usually delivers Shift+Tab as a key code of its own, so both forms are tried.
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 4;
  }

  void informationPageKeepsTheKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    StartedForm form;
    Press(form->Button8, Qt::Key_Space);
    QVERIFY(form->Panel3->isVisible());
    QCOMPARE(QApplication::focusWidget(), form->Button9);
    // The page's words for screen readers, the other stop on the page.
    const auto* words = form->Panel3->findChild<QTextEdit*>();
    QVERIFY(words);
    const Beneath before = Seen(*form);
    for (int press = 1; press <= presses; ++press) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
      // Odd presses land on the words, even ones on Button9. With just two stops, forwards and
      // backwards give the same sequence, so one check serves every row.
      QCOMPARE(QApplication::focusWidget(), press % 2 ? static_cast<const QWidget*>(words) : form->Button9);
    }
    // Space now acts on "Zurück" and on nothing beneath the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!form->Panel3->isVisible());
    QCOMPARE(Seen(*form), before);
    QCOMPARE(QApplication::focusWidget(), form->Button8);
  }

  void escapeDoesWhatZurueckDoes() {
    StartedForm form;
    QTest::mouseClick(form->Button8, Qt::LeftButton);
    // Started through the dispatcher, because the page covers the button.
    form.Run(&TForm1::Button1Click);  // a run goes on beneath the page
    form.Ticks(40);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!form->Panel3->isVisible());
    QVERIFY(form->Timer4->isActive());
    // The markers moved across the tracks while the page was up. Only the boxes where they stand
    // now may lack track pixels; anywhere else a gap would mean that the scene was not restored.
    QCOMPARE(form.TrackPixelsMissingOutside(form.MarkerArea()), 0);
    // Without the page, Escape does nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!form->Panel3->isVisible());
    QCOMPARE(QApplication::focusWidget(), form->Button8);
  }

  void returnAndEnterPressTheFocusedButton_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    for (const char* caption : {"Start", "Stop", "ENDE", "Info", "Drehen", "Löschen"}) {
      QTest::addRow("%s Return", caption) << QString::fromUtf8(caption) << int(Qt::Key_Return);
      QTest::addRow("%s Enter", caption) << QString::fromUtf8(caption) << int(Qt::Key_Enter);
    }
  }

  void returnAndEnterPressTheFocusedButton() {
    QFETCH(QString, caption);
    QFETCH(int, key);
    StartedForm form;
    QPushButton* button = ButtonCaptioned(*form, caption);
    button->setFocus();
    // Counts the signal, not its effect, so one check fits every button, whatever its click does.
    QSignalSpy clicks(button, &QPushButton::clicked);
    // A held key presses the button once, as Space does.
    QTest::keyPress(button, Qt::Key(key));
    // The last argument marks the event as an automatic repeat, such as the system sends while a
    // key is held down.
    QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &held);
    QTest::keyRelease(button, Qt::Key(key));
    // One click for press, repeat and release together: more would mean that the repeat or the
    // release pressed the button again.
    QCOMPARE(clicks.count(), 1);
  }

  void scrollBarKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("step");  // within the bar's range; 0 for Home and End
    const int plain = Qt::NoModifier;
    QTest::newRow("Left") << int(Qt::Key_Left) << plain << -1;
    QTest::newRow("Up") << int(Qt::Key_Up) << plain << -1;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << plain << -10;
    QTest::newRow("Right") << int(Qt::Key_Right) << plain << 1;
    QTest::newRow("Down") << int(Qt::Key_Down) << plain << 1;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << plain << 10;  // the eccentricity stops at 70
    QTest::newRow("Home") << int(Qt::Key_Home) << plain << 0;
    QTest::newRow("End") << int(Qt::Key_End) << plain << 0;
    QTest::newRow("Left on the keypad") << int(Qt::Key_Left) << int(Qt::KeypadModifier) << -1;
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << 1;
  }

  void scrollBarKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, step);
    StartedForm form;
    const struct {
      QScrollBar* bar;
      QLineEdit* readout;
    } bars[] = {
        {form->ScrollBar1, form->Edit1}, {form->ScrollBar3, form->Edit3}, {form->ScrollBar4, form->Edit4}};
    for (const auto& [bar, readout] : bars) {
      const int before = bar->value();
      const QString shown = readout->text();
      // A step is cut off at the ends of the range, as the bar does it; step 0 leaves the target
      // to the key, minimum for Home and maximum for End.
      const int expected = step != 0             ? std::clamp(before + step, bar->minimum(), bar->maximum())
                           : key == Qt::Key_Home ? bar->minimum()
                                                 : bar->maximum();
      bar->setFocus();
      QTest::keyClick(bar, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
      QCOMPARE(bar->value(), expected);
      // Holds only because the key really moves the bar: one that started at the very end the key
      // leads to would keep its text and fail here.
      QVERIFY(readout->text() != shown);  // the bar's handler ran
      QCOMPARE(QApplication::focusWidget(), bar);
    }
  }

  // The page keys move by ten, a click in the trough still by one.
  void troughClickMovesByOne() {
    StartedForm form;
    for (QScrollBar* bar : {form->ScrollBar1, form->ScrollBar3, form->ScrollBar4}) {
      const int before = bar->value();
      const int arrow = bar->height();  // the arrow buttons are square
      // Close to the maximum the slider leaves no trough on that side, so the click goes to the
      // other one and the bar moves down instead.
      const bool towardsMaximum = before < bar->maximum() - 5;
      // Three pixels inside the arrow button: on a bar 200 wide and 17 high, x is 180 towards the
      // maximum, where the arrow begins at 183, and 20 towards the minimum.
      const QPoint trough(towardsMaximum ? bar->width() - arrow - 3 : arrow + 3, bar->height() / 2);
      QTest::mouseClick(bar, Qt::LeftButton, {}, trough);
      QCOMPARE(bar->value(), before + (towardsMaximum ? 1 : -1));
    }
  }

  // Escape leaves full screen where the information page does not take it for "Zurück".
  void escapeLeavesFullScreen() {
    StartedForm form;
    QTest::keyClick(form.form.get(), Qt::Key_F11);
    QTRY_VERIFY(form->isFullScreen());
    QTest::keyClick(form.form.get(), Qt::Key_F1);
    QVERIFY(form->Panel3->isVisible());
    // One Escape does one thing: this one closes the page and leaves full screen alone, and the
    // next one leaves full screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!form->Panel3->isVisible());
    QVERIFY(form->isFullScreen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!form->isFullScreen());
    QVERIFY(form->isVisible());
  }

  void menuKeyOpensTheChartMenu() {
    StartedForm form;
    QMenu* menu = form->Menu().Menu();
    // Sent to the focused control, not to the chart, yet the menu has to open over the middle of
    // the chart.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->geometry().contains(form->Image1->mapToGlobal(form->Image1->rect().center())));
    menu->close();
  }

  void mouseWheelOverAScrollBar_data() {
    QTest::addColumn<QList<int>>("turns");  // angle deltas in eighths of a degree, up positive
    QTest::addColumn<int>("change");
    QTest::newRow("one notch up") << QList<int>{120} << -1;
    QTest::newRow("one notch down") << QList<int>{-120} << 1;
    QTest::newRow("three notches down") << QList<int>{-120, -120, -120} << 3;
    // Half notches add up: 60 + 60 makes the 120 of one notch, so the remainder must be kept
    // between events. A lone half moves nothing.
    QTest::newRow("two half notches up") << QList<int>{60, 60} << -1;
    QTest::newRow("half a notch") << QList<int>{60} << 0;
  }

  void mouseWheelOverAScrollBar() {
    QFETCH(QList<int>, turns);
    QFETCH(int, change);
    StartedForm form;
    for (QScrollBar* bar : {form->ScrollBar1, form->ScrollBar3, form->ScrollBar4}) {
      const int before = bar->value();
      const QPointF middle = QRectF(bar->rect()).center();
      for (const int turn : turns) {
        // The turn is vertical although the bars lie horizontally, as with an ordinary wheel;
        // upwards leads towards the minimum.
        QWheelEvent wheel(middle, bar->mapToGlobal(middle), QPoint(), QPoint(0, turn), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
      }
      QCOMPARE(bar->value(), before + change);
    }
  }

  void focusMarkLiesOnTheFocusedControlOnly() {
    StartedForm form;
    QWidget* const controls[] = {form->Button1,    form->ScrollBar1, form->Edit1,  form->RadioButton1,
                                 form->ScrollBar4, form->Edit3,      form->Button5};
    for (QWidget* control : controls) {
      QWidget* parent = control->parentWidget();
      const QRect around = control->geometry().adjusted(-6, -6, 6, 6);
      // Takes the focus away for the first picture. It must not be in the list nor lie within six
      // pixels of a listed control, or its own mark would get into the comparison.
      form->Button2->setFocus();
      // Grabbed from the parent, so that the picture includes the six pixels around the control as
      // well.
      const QImage unfocused = parent->grab(around).toImage();
      control->setFocus();
      const QImage focused = parent->grab(around).toImage();
      const QPoint inside = control->geometry().topLeft() - around.topLeft();
      for (int y = 0; y < around.height(); ++y)
        for (int x = 0; x < around.width(); ++x) {
          const QPoint place(x, y);
          // Distance to the nearest edge of the control: 0 on its outermost pixels, growing
          // inwards, negative outside. The control starts at (6, 6) in the picture, so column 6
          // gives 0 and column 0 gives -6.
          const int ringDepth =
              std::min({x - inside.x(), y - inside.y(), inside.x() + control->width() - 1 - x,
                        inside.y() + control->height() - 1 - y});
          // Outside, nothing may change; inside, the yellow ring comes first, then the black one.
          // Pixels further in are not compared, since a control may draw itself differently when
          // focused.
          if (ringDepth < 0)
            QCOMPARE(focused.pixel(place), unfocused.pixel(place));  // nothing around the control changes
          else if (ringDepth < FocusMark::OuterWidth)
            QCOMPARE(focused.pixel(place), qRgb(0xFF, 0xFF, 0x00));
          else if (ringDepth < FocusMark::OuterWidth + FocusMark::InnerWidth)
            QCOMPARE(focused.pixel(place), qRgb(0, 0, 0));
        }
    }
  }

  void noFocusMarkWithoutFocus() {
    StartedForm form;
    auto* mark = form->findChild<FocusMark*>();
    QVERIFY(mark);
    QVERIFY(mark->isVisible());
    // A freshly started window has the focus on Button1, so the mark is there before any key or
    // click.
    QCOMPARE(mark->geometry(), form->Button1->geometry());
    QApplication::focusWidget()->clearFocus();
    QVERIFY(!mark->isVisible());
  }
};

PULSAR_WIDGET_TEST_MAIN(KeyboardAccessTest)
#include "keyboardaccess_test.moc"
