// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "sim/orbit.h"
#include "tests/support/numberformat.h"
#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "view/chart.h"
#include "view/projection.h"

// Checks the start, stop and resume controls and what they do to the timer, the chart, the markers
// and the tracks. Each test builds its own StartedForm, so no run carries over into the next test.
// Input comes as mouse clicks where visibility matters, otherwise as direct slot calls through
// Run, and Ticks advances the simulation by a given number of steps. Results are read from
// State(), from the widgets, and from the pixels of the scene and chart.
class RunControlTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpState() {
    StartedForm form;
    QCOMPARE(form->windowTitle(), QStringLiteral("Binär-Pulsar PSR 1913+16"));
    QVERIFY(form->isMaximized());
    QCOMPARE(form->Edit1->text(), QStringLiteral("45"));
    QCOMPARE(form->Edit3->text(), QStringLiteral("0,62"));
    QCOMPARE(form->Edit4->text(), QStringLiteral("179°"));
    QVERIFY(form->Button3->isVisible());
    QVERIFY(form->Button10->isVisible());
    QVERIFY(form->RadioButton1->isChecked());
    QVERIFY(!form->RadioButton2->isChecked());
    QVERIFY(!form->Button7->isVisible());
    QVERIFY(!form->Button11->isVisible());
    QVERIFY(!form->Surface().IsVisible(SceneItem::Image3));
    QVERIFY(!form->Surface().IsVisible(SceneItem::Image4));
    QVERIFY(!form->Panel3->isVisible());
    QVERIFY(!form->Timer2->isActive());
    QVERIFY(!form->Timer3->isActive());
    QVERIFY(!form->Timer4->isActive());
    QCOMPARE(QApplication::focusWidget(), form->Button1);
    // M_PI_4 is the 45° of Edit1 in radians. QCOMPARE on doubles allows a small relative error.
    QCOMPARE(form->State().Inclination, M_PI_4);
  }

  void markersAtTheirStartPlaces() {
    StartedForm form;
    QCOMPARE(form->Surface().Place(SceneItem::Shape2), QPoint(342, 242));
    QCOMPARE(form->Surface().Place(SceneItem::Shape1), QPoint(142, 242));
    // Both samples lie 4 pixels right of and 10 below the place of their marker: (342, 242) gives
    // (346, 252), and (142, 242) gives (146, 252).
    QCOMPARE(form.ScenePixel(346, 252), Colour{0x9E9E9E});
    QCOMPARE(form.ScenePixel(146, 252), Colour{0x00FFFF});
  }

  void activationPaintsFrameAndTracks() {
    StartedForm form;
    // The frame corners at 45°, drawn by the paint of the window before the tracks.
    for (const QPoint corner : {QPoint(20, 444), QPoint(57, 87), QPoint(443, 87), QPoint(480, 444)})
      QCOMPARE(form.ScenePixel(corner.x(), corner.y()), FrameSilver);
    const auto tracks = form.TrackPixels();
    // Guards the comparison below, which would also pass with no track pixels at all, as 0 equals
    // 0.
    QVERIFY(tracks.size() > 500);
    // Every track pixel shows except under the two markers, which the tracks are drawn over.
    QCOMPARE(form.TrackPixelsShown(), int(tracks.size()));
  }

  // Only Start raises the count, and the colour follows it: odd starts draw in black, even ones in
  // blue. "STW" therefore stays at 1 and black, while "STS" reaches 2 and blue. Stop swaps the two
  // buttons even when nothing has been started.
  void runStates_data() {
    QTest::addColumn<QString>("clicks");  // S = Start, T = Stop, W = Weiter
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("stopVisible");
    QTest::addColumn<int>("starts");
    QTest::addColumn<uint>("colour");
    QTest::newRow("idle") << "" << false << true << 0 << uint(TraceBlack);
    QTest::newRow("first run is black") << "S" << true << true << 1 << uint(TraceBlack);
    QTest::newRow("stopped") << "ST" << false << false << 1 << uint(TraceBlack);
    QTest::newRow("resumed") << "STW" << true << true << 1 << uint(TraceBlack);
    QTest::newRow("second run is blue") << "STS" << true << true << 2 << uint(TraceBlue);
    QTest::newRow("third run is black") << "SSS" << true << true << 3 << uint(TraceBlack);
    QTest::newRow("Start during a run") << "SS" << true << true << 2 << uint(TraceBlue);
    QTest::newRow("Stop before Start") << "T" << false << false << 0 << uint(TraceBlack);
    QTest::newRow("Weiter before Start") << "TW" << true << true << 0 << uint(TraceBlack);
    QTest::newRow("Start after Weiter before Start") << "TWS" << true << true << 1 << uint(TraceBlack);
  }

  void runStates() {
    QFETCH(QString, clicks);
    StartedForm form;
    for (const QChar click : clicks) {
      QPushButton* button = click == 'S' ? form->Button1 : click == 'T' ? form->Button3 : form->Button7;
      // Rejects rows no person could carry out: a row beginning with W would fail here, because
      // Button7 is hidden at start-up.
      QVERIFY2(button->isVisible(), "a person can only click what is shown");
      QTest::mouseClick(button, Qt::LeftButton);
    }
    QFETCH(bool, running);
    QFETCH(bool, stopVisible);
    QFETCH(int, starts);
    QFETCH(uint, colour);
    QCOMPARE(form->Timer4->isActive(), running);
    QCOMPARE(form->Button3->isVisible(), stopVisible);
    QCOMPARE(form->Button7->isVisible(), !stopVisible);
    QCOMPARE(form->State().StartCount, starts);
    QCOMPARE(form->State().ChartPenColor, Colour(colour));
  }

  void startResetsAngleAndTimeButNotTheVelocity() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form.Ticks(40);
    // Taken before the second Start, so the last comparison shows that the value of the first run
    // survives it.
    const double velocity = form->State().RadialVelocity;
    form.Run(&TForm1::Button1Click);
    QCOMPARE(form->State().TrueAnomaly, M_PI);
    QCOMPARE(form->State().ChartTime, 0.0L);
    QCOMPARE(form->State().RadialVelocity, velocity);
    QVERIFY(form->Timer4->isActive());
  }

  void firstSegmentClimbsFromTheAxesCrossing() {
    StartedForm form;
    // The copy must be made before the run starts, as the ticks draw into the chart's own picture.
    // Comparing whole pictures also catches stray pixels away from the line.
    QImage expected = form->Chart().Picture().copy();
    PixelCanvas canvas(expected);
    DrawSmoothLine(canvas, TraceBlack, 27, 202, 28, 161);
    // The second tick ends on the same pixel as the first, so its segment has no length but is
    // still drawn.
    DrawSmoothLine(canvas, TraceBlack, 28, 161, 28, 161);

    form.Run(&TForm1::Button1Click);
    form.Ticks(1);
    // ChartPrev holds the start of the segment just drawn, not its end: after the first tick it is
    // still (27, 202), and (28, 161) appears only after the second.
    QCOMPARE(form->State().ChartPrevX, 27);
    QCOMPARE(form->State().ChartPrevY, 202);
    form.Ticks(1);
    QCOMPARE(form->State().ChartPrevX, 28);
    QCOMPARE(form->State().ChartPrevY, 161);
    QCOMPARE(form->Chart().Picture(), expected);
  }

  void tickMovesMarkersAndStacksThem() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form.Ticks(1);
    const SimulationState& state = form->State();
    const ScenePixel pulsar = ProjectPoint(state, double(state.PulsarPos.x), double(state.PulsarPos.y), 0);
    // Place() gives the marker's upper left corner, 8 pixels left of and above the projected
    // point.
    QCOMPARE(form->Surface().Place(SceneItem::Shape2), QPoint(pulsar.x - 8, pulsar.y - 8));
    // Near apastron with ω = −1° the pulsar lies just behind the centre: the companion is in front.
    QVERIFY(state.PulsarPos.y > 0);
    // The last item in the paint order is drawn over the others, so it is the one in front. The
    // check on PulsarPos.y secures the premise: with the pulsar on the other side, another order
    // would be expected.
    QCOMPARE(form->Surface().PaintOrder().back(), SceneItem::Shape1);
  }

  void stopRedrawsTheTracksTheMarkersWiped() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    // Counted after Start but before any tick, as the base for the loss. The 60 ticks must wipe
    // some track pixels first, or the full count after Stop would prove nothing.
    const int drawn = form.TrackPixelsShown();
    form.Ticks(60);
    QVERIFY(form.TrackPixelsShown() < drawn);
    form.Run(&TForm1::Button3Click);
    QCOMPARE(form.TrackPixelsShown(), int(form.TrackPixels().size()));
  }

  void endeStopsTheTimerAndClosesTheWindow() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form.Run(&TForm1::Button2Click);
    QVERIFY(!form->Timer4->isActive());
    QVERIFY(!form->isVisible());
  }

  void eccentricityReadoutFollowsTheNumberFormat() {
    StartedForm form;
    SetDecimalSeparator('.');
    // The readout is compared after this event has been delivered, not straight after the
    // separator changes. sendEvent returns once the event is handled and leaves ownership with the
    // caller, so one event on the stack serves both calls.
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form.form.get(), &change);
    QCOMPARE(form->Edit3->text(), QStringLiteral("0.62"));
    // Going back to the comma tests the other direction and restores the format that startUpState
    // expects in "0,62".
    SetDecimalSeparator(',');
    QApplication::sendEvent(form.form.get(), &change);
    QCOMPARE(form->Edit3->text(), QStringLiteral("0,62"));
  }
};

PULSAR_WIDGET_TEST_MAIN(RunControlTest)
#include "runcontrol_test.moc"
