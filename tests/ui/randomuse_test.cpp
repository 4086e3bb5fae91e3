// SPDX-License-Identifier: GPL-3.0-or-later
// Random sequences of what a class does with the window: clicks on whatever is shown, scroll-bar
// changes, radio buttons and timer ticks. After every event the state tables must hold.

#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <random>
#include <vector>

#include "sim/readouts.h"
#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"

namespace {

// The largest orbit step, at periastron with e = 0.70.
constexpr double LargestStep = 0.2;

// Takes at most one random action per Act(), drawn from a generator seeded by the caller, so a
// seed repeats its sequence with the same standard library. Buttons must be shown and enabled,
// Panel3 holds back the other controls while it is visible, and timers tick only when active.
// Alongside, it counts the radio clicks since the last Timer4 tick or Button1 click, from which
// the test works out how far TrueAnomaly may have gone.
class RandomUser {
 public:
  RandomUser(StartedForm& form, unsigned seed) : form_(form), random_(seed) {}

  // Draws 3 and 4 both go to the timers, so two fifths of the events are tick attempts. An event
  // may change nothing, for example when the drawn timer is stopped; the test checks the state
  // after it all the same.
  void Act() {
    TForm1& form = *form_;
    switch (Pick(5)) {
      case 0:
        ClickSomeButton();
        break;
      case 1: {
        QScrollBar* bars[] = {form.ScrollBar1, form.ScrollBar3, form.ScrollBar4};
        QScrollBar* bar = bars[Pick(3)];
        if (!form.Panel3->isVisible())
          bar->setValue(bar->minimum() + Pick(bar->maximum() - bar->minimum() + 1));
        break;
      }
      case 2:
        if (!form.Panel3->isVisible()) {
          QTest::mouseClick(Pick(2) ? form.RadioButton1 : form.RadioButton2, Qt::LeftButton);
          // The test's bound on TrueAnomaly grants one more LargestStep for each of these clicks.
          // A click on the radio button already chosen counts too, which only loosens the bound.
          ++stepsSinceTick_;
        }
        break;
      default:
        TickSomeTimer();
        break;
    }
  }

  int StepsSinceTick() const { return stepsSinceTick_; }

 private:
  // Both ends are included: Pick(3) gives 0, 1 or 2. The count must be at least 1, since a range
  // from 0 to −1 is undefined for the distribution; hence the early return on an empty button
  // list.
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  void ClickSomeButton() {
    TForm1& form = *form_;
    std::vector<QPushButton*> shown;
    // While Panel3 is visible, Button9 is the only candidate. Button2 is not listed: Button2Click
    // closes the window, and the later events need it open.
    for (QPushButton* button : {form.Button1, form.Button3, form.Button7, form.Button8, form.Button9,
                                form.Button10, form.Button11, form.Button5})
      if (button->isVisible() && button->isEnabled() && (!form.Panel3->isVisible() || button == form.Button9))
        shown.push_back(button);
    if (shown.empty()) return;
    QPushButton* button = shown[Pick(int(shown.size()))];
    QTest::mouseClick(button, Qt::LeftButton);
    if (button == form.Button1) stepsSinceTick_ = 0;  // the run restarts at apastron
  }

  // A tick arrives only from an enabled timer; the orbit timer ticks most often.
  void TickSomeTimer() {
    TForm1& form = *form_;
    const int which = Pick(4);
    // Draws 0 and 1 stand for Timer4, 2 for Timer2 and 3 for Timer3. When the drawn timer is
    // stopped, no other is tried instead.
    if (which < 2 && form.Timer4->isActive()) {
      form_.Run(&TForm1::Timer4Timer, form.Timer4);
      stepsSinceTick_ = 0;
    } else if (which == 2 && form.Timer2->isActive()) {
      form_.Run(&TForm1::Timer2Timer, form.Timer2);
    } else if (which == 3 && form.Timer3->isActive()) {
      form_.Run(&TForm1::Timer3Timer, form.Timer3);
    }
  }

  StartedForm& form_;
  std::mt19937 random_;
  int stepsSinceTick_ = 0;
};

}  // namespace

class RandomUseTest : public QObject {
  Q_OBJECT

 private slots:
  void stateTablesHoldAfterEveryEvent_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 1913u, 16u}) QTest::newRow(qPrintable(QString::number(seed))) << seed;
  }

  void stateTablesHoldAfterEveryEvent() {
    QFETCH(unsigned, seed);
    StartedForm form;
    RandomUser user(form, seed);
    for (int event = 0; event < 1500; ++event) {
      user.Act();
      const QString where = QStringLiteral("seed %1, event %2").arg(seed).arg(event);
      TForm1& f = *form;
      const SimulationState& state = f.State();
      // Exactly one button of each pair is shown. isHidden() asks about the button's own flag, so
      // the check does not depend on whether its parents are visible.
      QVERIFY2(f.Button3->isHidden() != f.Button7->isHidden(), qPrintable(where));
      QVERIFY2(f.Button10->isHidden() != f.Button11->isHidden(), qPrintable(where));
      QVERIFY2(!f.Timer4->isActive() || !f.Button3->isHidden(), qPrintable(where));
      QVERIFY2(!(f.Timer2->isActive() && f.Timer3->isActive()), qPrintable(where));
      // SceneTurned already holds the new position while Timer2 or Timer3 still runs. The button
      // for the way back is shown but disabled until the timer stops.
      if (f.Timer2->isActive()) {
        QVERIFY2(state.SceneTurned && !f.Button11->isHidden() && !f.Button11->isEnabled(), qPrintable(where));
        QVERIFY2(f.Surface().IsVisible(SceneItem::Image3), qPrintable(where));
        QVERIFY2(!f.Surface().IsVisible(SceneItem::Image4), qPrintable(where));
      } else if (f.Timer3->isActive()) {
        QVERIFY2(!state.SceneTurned && !f.Button10->isHidden() && !f.Button10->isEnabled(),
                 qPrintable(where));
        QVERIFY2(f.Surface().IsVisible(SceneItem::Image4), qPrintable(where));
        QVERIFY2(!f.Surface().IsVisible(SceneItem::Image3), qPrintable(where));
      } else {
        QVERIFY2(f.Button10->isEnabled() && f.Button11->isEnabled(), qPrintable(where));
        QVERIFY2(!f.Surface().IsVisible(SceneItem::Image3), qPrintable(where));
        QVERIFY2(!f.Surface().IsVisible(SceneItem::Image4), qPrintable(where));
        QCOMPARE(state.SceneTurned, f.Button10->isHidden());
      }
      QVERIFY2(state.TrueAnomaly >= 0, qPrintable(where));
      // After a tick and three radio clicks the limit is 2π + 4 · 0.2, about 7.08. The one extra
      // step covers the tick itself, which may pass 2π before the angle is wrapped.
      QVERIFY2(state.TrueAnomaly <= 2 * M_PI + (user.StepsSinceTick() + 1) * LargestStep, qPrintable(where));
      const std::string eccentricity = EccentricityText(state, EnvironmentDecimalSeparator());
      QVERIFY2(f.Edit3->text() == QString::fromStdString(eccentricity), qPrintable(where));
    }
  }
};

PULSAR_WIDGET_TEST_MAIN(RandomUseTest)
#include "randomuse_test.moc"
