// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "sim/orbit.h"
#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "view/chart.h"
#include "view/projection.h"

namespace {

// Drives a started window through handlers, scroll bars, buttons and keys, then checks simulation
// state, timers, controls and drawn pixels. The turn tests step the animation through its tick
// handlers instead of waiting for the clock, so tick counts and angles can be checked closely, and
// they share one set of expected control states. Several other tests take a reference before they
// act, such as a copied chart picture or a state advanced separately, so that order must stay.
enum class Turn { Unturned, Turning, Turned, TurningBack, TurnedBack };

// The controls of each turn state, as the window shows them.
void ExpectTurnState(TForm1& form, Turn turn) {
  // Unturned and TurnedBack leave all three flags false and so expect the same controls; the two
  // names only tell the reader how the state was reached.
  const bool turning = turn == Turn::Turning;
  const bool turningBack = turn == Turn::TurningBack;
  // The scene counts as turned from the first moment of the turn, not from its end, so the buttons
  // swap at the start and the new one stays disabled until the animation is over.
  const bool turnedSide = turn == Turn::Turning || turn == Turn::Turned;
  QCOMPARE(form.State().SceneTurned, turnedSide);
  QCOMPARE(form.Button10->isVisible(), !turnedSide);
  QCOMPARE(form.Button10->isEnabled(), !turningBack);
  QCOMPARE(form.Button11->isVisible(), turnedSide);
  QCOMPARE(form.Button11->isEnabled(), !turning);
  QCOMPARE(form.Timer2->isActive(), turning);
  QCOMPARE(form.Timer3->isActive(), turningBack);
  QCOMPARE(form.Surface().IsVisible(SceneItem::Image3), turning);
  QCOMPARE(form.Surface().IsVisible(SceneItem::Image4), turningBack);
}

// Runs turn ticks until the animation ends; returns how many it took.
int TicksUntilEnd(StartedForm& form, QTimer* timer, TForm1::Handler tick) {
  int ticks = 0;
  // The tick handler is what stops the timer. The limit turns an animation that never ends into a
  // result of 1000 instead of a hanging test.
  while (timer->isActive() && ticks < 1000) {
    form.Run(tick);
    ++ticks;
  }
  return ticks;
}

}  // namespace

// Each test builds its own window, so no turn, chart or bar position carries over into the next
// one.
class SceneControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void turnAndTurnBackThroughAllStates() {
    StartedForm form;
    ExpectTurnState(*form, Turn::Unturned);
    form.Run(&TForm1::Button10Click);
    ExpectTurnState(*form, Turn::Turning);
    QCOMPARE(form->State().ViewTurn, 0.0);
    // A turn takes 50 ticks of π/100. These are the first 49, so the turn must still be running,
    // and the single tick after them ends it.
    for (int tick = 1; tick < 50; ++tick) form.Run(&TForm1::Timer2Timer);
    ExpectTurnState(*form, Turn::Turning);
    form.Run(&TForm1::Timer2Timer);
    ExpectTurnState(*form, Turn::Turned);
    // The 50 added steps end a rounding error above π/2, so the angle is bounded on both sides
    // instead of compared with π/2 itself.
    QVERIFY(form->State().ViewTurn > M_PI_2);
    QVERIFY(form->State().ViewTurn < M_PI_2 + 1e-14);

    form.Run(&TForm1::Button11Click);
    ExpectTurnState(*form, Turn::TurningBack);
    QCOMPARE(form->State().ViewTurn, M_PI_2);
    // Turning back starts from exactly π/2 and ends only below 0: 50 steps come back to about 0
    // and the 51st reaches -π/100.
    QCOMPARE(TicksUntilEnd(form, form->Timer3, &TForm1::Timer3Timer), 51);
    ExpectTurnState(*form, Turn::TurnedBack);
    QVERIFY(form->State().ViewTurn < -M_PI / 100);
    QVERIFY(form->State().ViewTurn > -M_PI / 100 - 1e-14);

    // Turned back behaves as unturned; "Start" sets the view exactly to its rest angle.
    form.Run(&TForm1::Button1Click);
    QCOMPARE(form->State().ViewTurn, 0.0);
  }

  void turnEndRepaintsWithTracksAtNinetyDegrees() {
    StartedForm form;
    form.Run(&TForm1::Button10Click);
    TicksUntilEnd(form, form->Timer2, &TForm1::Timer2Timer);
    // Turned by 90°, the orbital plane at 45° shows its frame corners on the diagonal.
    QCOMPARE(form.ScenePixel(448, 448), FrameSilver);
    // Both corners lie 198 pixels from the scene's centre at 250: 250 + 198 = 448 and 250 - 198 =
    // 52.
    QCOMPARE(form.ScenePixel(52, 52), FrameSilver);
    QCOMPARE(form.TrackPixelsShown(), int(form.TrackPixels().size()));
    QVERIFY(!form->Surface().IsVisible(SceneItem::Image3));
  }

  void restAngleSetDuringATurnEndsItEarly_data() {
    QTest::addColumn<int>("handler");  // 0 inclination scroll bar, 1 Start, 2 Weiter
    QTest::newRow("inclination") << 0;
    QTest::newRow("Start") << 1;
    QTest::newRow("Weiter") << 2;
  }

  void restAngleSetDuringATurnEndsItEarly() {
    QFETCH(int, handler);
    StartedForm form;
    form.Run(&TForm1::Button3Click);  // makes "Weiter" available
    form.Run(&TForm1::Button10Click);
    // Ten ticks bring the view to only π/10, so the π/2 found afterwards must come from the
    // handler under test.
    for (int tick = 0; tick < 10; ++tick) form.Run(&TForm1::Timer2Timer);
    if (handler == 0) form->ScrollBar1->setValue(30);
    if (handler == 1) form.Run(&TForm1::Button1Click);
    if (handler == 2) form.Run(&TForm1::Button7Click);
    QCOMPARE(form->State().ViewTurn, M_PI_2);
    // The handler sets the angle but leaves the ending to the timer: the next tick still adds its
    // step, which gives π/2 + π/100, and then stops.
    form.Run(&TForm1::Timer2Timer);
    ExpectTurnState(*form, Turn::Turned);
    QVERIFY(std::abs(form->State().ViewTurn - (M_PI_2 + M_PI / 100)) < 1e-14);
  }

  void restAngleSetDuringTurnBackEndsItOnTheNextTick() {
    StartedForm form;
    form.Run(&TForm1::Button10Click);
    TicksUntilEnd(form, form->Timer2, &TForm1::Timer2Timer);
    form.Run(&TForm1::Button11Click);
    for (int tick = 0; tick < 10; ++tick) form.Run(&TForm1::Timer3Timer);
    // The value must differ from the bar's present one, because a scroll bar signals only changes.
    form->ScrollBar1->setValue(44);
    QCOMPARE(form->State().ViewTurn, 0.0);
    form.Run(&TForm1::Timer3Timer);
    ExpectTurnState(*form, Turn::TurnedBack);
  }

  void inclinationRedrawsFrameButNeitherMarkersNorTracks() {
    StartedForm form;
    const QPoint pulsarBefore = form->Surface().Place(SceneItem::Shape2);
    form->ScrollBar1->setValue(90);
    QCOMPARE(form->Edit1->text(), QStringLiteral("90"));
    QCOMPARE(form->State().Inclination, M_PI_2);
    QCOMPARE(form->Surface().Place(SceneItem::Shape2), pulsarBefore);
    QCOMPARE(form.TrackPixelsShown(), 0);
    // Face-on, without perspective: the frame is the plain 420 × 500 rectangle.
    QCOMPARE(form.ScenePixel(40, 0), FrameSilver);
    QCOMPARE(form.ScenePixel(460, 500), FrameSilver);
    // The outline is about 2 × (420 + 500) = 1840 pixels long, so this bound shows that the sides
    // are drawn, not just the two corners, without fixing an exact count.
    QVERIFY(form.CountScenePixels(FrameSilver) > 1000);
  }

  // The inclination readout takes typing: Return applies it as moving the bar there would.
  void typedInclinationActsAsTheBar() {
    // The second window is the reference: its bar is moved directly, and both must end with the
    // same picture.
    StartedForm typed, moved;
    typed->Edit1->setFocus();
    typed->Edit1->selectAll();
    QTest::keyClicks(typed->Edit1, QStringLiteral("30"));
    QTest::keyClick(typed->Edit1, Qt::Key_Return);
    moved->ScrollBar1->setValue(30);
    QCOMPARE(typed->ScrollBar1->value(), 30);
    QCOMPARE(typed->Edit1->text(), QStringLiteral("30"));
    QCOMPARE(typed->State().Inclination, moved->State().Inclination);
    QCOMPARE(typed->Surface().Screen(), moved->Surface().Screen());

    // Other text does not stay: the readout shows the bar's value again.
    QTest::keyClicks(typed->Edit1, QStringLiteral("7"));
    QTest::keyClick(typed->Edit1, Qt::Key_Escape);
    QCOMPARE(typed->Edit1->text(), QStringLiteral("30"));
  }

  void eccentricityClearsTheChartAndPeriastronDoesNot() {
    StartedForm form;
    const QImage empty = form->Chart().Picture().copy();
    form.Run(&TForm1::Button1Click);
    form.Ticks(80);
    // Makes sure the run has drawn something; otherwise the later comparison with the empty chart
    // would prove nothing.
    QVERIFY(form->Chart().Picture() != empty);

    form->ScrollBar4->setValue(30);
    QCOMPARE(form->Edit4->text(), QStringLiteral("210°"));
    QVERIFY(form->Chart().Picture() != empty);

    const double angle = form->State().TrueAnomaly;
    // Taken before the bar moves, because the area left out below spans each marker's old and new
    // box.
    const QRect pulsarBefore = form.MarkerBox(SceneItem::Shape2);
    const QRect companionBefore = form.MarkerBox(SceneItem::Shape1);
    form->ScrollBar3->setValue(20);
    // A marker moves left first, then top: the boxes along its way are repainted.
    const QRegion markerWays = QRegion(pulsarBefore | form.MarkerBox(SceneItem::Shape2)) +
                               (companionBefore | form.MarkerBox(SceneItem::Shape1));
    QCOMPARE(form->Edit3->text(), QStringLiteral("0,2"));
    QCOMPARE(form->Chart().Picture(), empty);
    QCOMPARE(form->State().Eccentricity, 0.2);
    QCOMPARE(form->State().TrueAnomaly, angle);
    QCOMPARE(form.TrackPixelsMissingOutside(markerWays), 0);
  }

  void frameOffAndOnMovesTheStarsTwoSteps() {
    StartedForm form;
    // A copy advanced by the simulation alone gives the expected position: one step for each of
    // the two clicks that change the selection.
    SimulationState expected = form->State();
    AdvanceBodies(expected);
    AdvanceBodies(expected);

    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
    QCOMPARE(form.CountScenePixels(FrameSilver), 0);
    QTest::mouseClick(form->RadioButton2, Qt::LeftButton);  // already selected: nothing runs
    QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
    QCOMPARE(form->State().TrueAnomaly, expected.TrueAnomaly);
    QCOMPARE(form->State().PulsarPos.x, expected.PulsarPos.x);
    QCOMPARE(form.ScenePixel(443, 87), FrameSilver);
  }

  void infoPageDuringARun() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    QTest::mouseClick(form->Button8, Qt::LeftButton);
    QVERIFY(form->Panel3->isVisible());
    QVERIFY(form->Timer4->isActive());
    form.Ticks(20);
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    QVERIFY(!form->Panel3->isVisible());
    const SimulationState& state = form->State();
    // Place gives the marker's top left corner; adding 8 each way reaches the point that the
    // projection yields, so a body projected to (300, 200) has its marker at (292, 192).
    const QPoint pulsar = form->Surface().Place(SceneItem::Shape2) + QPoint(8, 8);
    const ScenePixel expected = ProjectPoint(state, double(state.PulsarPos.x), double(state.PulsarPos.y), 0);
    QCOMPARE(pulsar, QPoint(expected.x, expected.y));
    QCOMPARE(form.TrackPixelsMissingOutside(form.MarkerArea()), 0);
  }

  void loeschenDuringARunGoesOnFromItsColumn() {
    StartedForm form;
    const QImage empty = form->Chart().Picture().copy();
    form.Run(&TForm1::Button1Click);
    form.Ticks(100);
    const long double time = form->State().ChartTime;
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QCOMPARE(form->Chart().Picture(), empty);
    QCOMPARE(form->State().ChartTime, time);
    form.Ticks(1);
    const int column = form->State().ChartPrevX;
    // A run begun again at the left edge would be at a low column after one tick.
    QVERIFY(column > 90);
    // Only the new segment, at the run's present column, is on the emptied chart.
    const QImage& chart = form->Chart().Picture();
    // A segment may touch two neighbouring columns: with column 97, only 97 and 98 may differ from
    // the empty chart.
    for (int y = 0; y < chart.height(); ++y)
      for (int x = 0; x < chart.width(); ++x)
        if (chart.pixel(x, y) != empty.pixel(x, y)) QVERIFY(x == column || x == column + 1);
  }

  void clipboardErrorIsShownAndTheProgramGoesOn() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form.Ticks(20);                   // off the velocity axis
    form.Run(&TForm1::Button3Click);  // so that no tick changes the chart while the box is open
    const QImage chart = form->Chart().Picture().copy();
    QString shown;
    // Queued before the click, because the message box blocks inside it and only its own event
    // loop can run this. If no box opens, the text stays empty and the comparison fails.
    QTimer::singleShot(0, [&shown] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        box->accept();
      }
    });
    // The offscreen platform never hands the clipboard over to us.
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("Zwischenablage kann nicht geöffnet werden"));
    QCOMPARE(form->Chart().Picture(), chart);
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    QVERIFY(form->Timer4->isActive());
    form.Ticks(1);
    QVERIFY(form->Chart().Picture() != chart);
  }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
PULSAR_WIDGET_TEST_MAIN(SceneControlsTest)
#include "scenecontrols_test.moc"
