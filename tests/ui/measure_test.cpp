// SPDX-License-Identifier: GPL-3.0-or-later
// Measuring on the chart: the readout under the pointer and the keyboard's cursor along the last
// curve, "Startwerte", slow motion and the printed page.

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <memory>

#include "tests/support/privatesettings.h"
#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "ui/classroom/chartexport.h"
#include "ui/classroom/chartmenu.h"
#include "ui/classroom/chartprinting.h"
#include "ui/classroom/chartreadout.h"
#include "ui/classroom/helppage.h"
#include "ui/classroom/slowmotion.h"
#include "ui/classroom/zoomcontrol.h"
#include "ui/widgets/pictureview.h"
#include "ui/window/spokenwords.h"
#include "ui/window/windowcommands.h"
#include "view/chart.h"
#include "view/measurements.h"
#include "view/worksheetchart.h"

namespace {

const QColor CrossColour(200, 0, 0);

// Keys to the window, made the active one first: its commands' keys work only there.
void Press(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers, int times = 1) {
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) qFatal("the window was never activated");
  for (int i = 0; i < times; ++i) QTest::keyClick(&form, key, modifiers);
}

// The pointer over the chart widget at the middle of a chart-picture pixel, at the present zoom.
void PointAt(TForm1& form, QPoint pixel) {
  const double scale = form.Zoom().ShownPercent() / 100.0;
  const auto middle = [scale](int picturePixel) {
    return static_cast<int>(std::floor((picturePixel + 0.5) * scale));
  };
  const QPoint place(middle(pixel.x()), middle(pixel.y()));
  // The offscreen screen is smaller than the window's content: scroll the place into view.
  auto* scroller = static_cast<QScrollArea*>(form.centralWidget());
  const QPoint inContent = form.Image1->mapTo(scroller->widget(), place);
  scroller->ensureVisible(inContent.x(), inContent.y(), 20, 20);
  QTest::mouseMove(form.Image1, place);
}

// The pointer away from the chart, over the control panel.
void PointAway(TForm1& form) { QTest::mouseMove(form.Panel2, QPoint(5, 5)); }

int CountColour(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  return count;
}

// Pixels of text: dark grey to black.
int CountDark(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 100;
  return count;
}

// The form after "Start" and `ticks` orbit ticks at the start-up settings.
void Run(StartedForm& form, int ticks) {
  form.Run(&TForm1::Button1Click);
  form->Timer4->stop();  // the test's own ticks only
  form.Ticks(ticks);
}

}  // namespace

class MeasureTest : public QObject {
  Q_OBJECT

  PrivateSettings settings_;

 private slots:
  void initTestCase() { PrivateSettings::UseTestNames(); }
  void init() { settings_.Renew(); }

  // Hours: (column − 27) / 45 chart time, one orbit 250 · π/200, 7.7519 h. km/s: (202 − row) / 1.2
  // model units of 2.15500 km/s each, upward towards the observer.
  void readoutUnderThePointer_data() {
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("text");
    QTest::newRow("origin") << 0 << QPoint(27, 202) << QStringLiteral("t = 0,0 h · v = 0 km/s");
    QTest::newRow("above the axis") << 0 << QPoint(172, 100)
                                    << QStringLiteral("t = 6,4 h · v = +183 km/s (zum Beobachter)");
    QTest::newRow("below the axis") << 0 << QPoint(100, 260)
                                    << QStringLiteral("t = 3,2 h · v = −104 km/s (vom Beobachter weg)");
    QTest::newRow("top right corner")
        << 0 << QPoint(487, 0) << QStringLiteral("t = 20,2 h · v = +363 km/s (zum Beobachter)");
    QTest::newRow("125 %") << 1 << QPoint(172, 100)
                           << QStringLiteral("t = 6,4 h · v = +183 km/s (zum Beobachter)");
    QTest::newRow("200 %") << 3 << QPoint(300, 350)
                           << QStringLiteral("t = 12,0 h · v = −266 km/s (vom Beobachter weg)");
    QTest::newRow("300 %, last pixel")
        << 5 << QPoint(487, 407) << QStringLiteral("t = 20,2 h · v = −368 km/s (vom Beobachter weg)");
  }

  void readoutUnderThePointer() {
    QFETCH(int, zoomSteps);
    QFETCH(QPoint, pixel);
    QFETCH(QString, text);
    StartedForm form;
    Run(form, 300);
    Press(*form, Qt::Key_Plus, Qt::ControlModifier, zoomSteps);
    QSignalSpy changed(&form->Readout(), &ChartReadout::ReadoutChanged);
    PointAt(*form, pixel);
    QCOMPARE(form->Readout().Text(), text);
    QVERIFY(form->Readout().Pixel());
    QCOMPARE(*form->Readout().Pixel(), pixel);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), text);
    // The pointer's readings are seen, not spoken: the chart keeps its own description.
    QVERIFY(form->Image1->accessibleDescription().startsWith(QStringLiteral("Die Radialgeschwindigkeit")));
    PointAway(*form);
    QCOMPARE(form->Readout().Text(), QString());
    QVERIFY(!form->Readout().Pixel());
    QCOMPARE(changed.count(), 2);
  }

  // The row under the window's last row of the chart control, which the picture does not cover.
  void nothingBelowThePicture() {
    StartedForm form;
    QTest::mouseMove(form->Image1, QPoint(100, ChartHeight));
    QVERIFY(!form->Readout().Pixel());
  }

  void crosshairLeavesThePicturesAlone() {
    StartedForm form;
    Run(form, 200);
    const QImage chart = form->Chart().Picture().copy();
    const QImage shownBefore = form->Image1->grab().toImage();
    QTemporaryDir folder;
    QVERIFY(form->Export().SaveChart(folder.filePath(QStringLiteral("vorher.png"))));

    PointAt(*form, {150, 120});
    QVERIFY(form->Readout().Pixel());
    const QImage shown = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Drawn over the chart widget: its whole row and column through the pixel, and a label.
    QVERIFY(CountColour(shown, CrossColour) >= ChartWidth + ChartHeight);
    QCOMPARE(shown.pixelColor(40, 120), CrossColour);
    QCOMPARE(shown.pixelColor(150, 400), CrossColour);
    // ... and never into the picture, which the clipboard and the saved file take.
    QCOMPARE(form->Chart().Picture(), chart);
    QVERIFY(form->Export().SaveChart(folder.filePath(QStringLiteral("mit-kreuz.png"))));
    QCOMPARE(QImage(folder.filePath(QStringLiteral("mit-kreuz.png"))),
             QImage(folder.filePath(QStringLiteral("vorher.png"))));
    PointAway(*form);
    QCOMPARE(form->Image1->grab().toImage(), shownBefore);
  }

  void labelStaysInsideAndGrowsWithTheZoom_data() {
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<double>("scale");
    QTest::newRow("100 %") << 0 << 1.0;
    QTest::newRow("200 %") << 3 << 2.0;
    QTest::newRow("300 %") << 5 << 3.0;
  }

  void labelStaysInsideAndGrowsWithTheZoom() {
    QFETCH(int, zoomSteps);
    QFETCH(double, scale);
    StartedForm form;
    Press(*form, Qt::Key_Plus, Qt::ControlModifier, zoomSteps);
    const QRect picture(0, 0, qRound(ChartWidth * scale), qRound(ChartHeight * scale));
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(487, 0), QPoint(0, 407), QPoint(487, 407), QPoint(240, 200)}) {
      PointAt(*form, corner);
      const QImage shown = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
      // The label's outline: the crosshair's colour off the cross's row and column.
      const QPointF cross((corner.x() + 0.5) * scale, (corner.y() + 0.5) * scale);
      QRect label;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          if (shown.pixelColor(x, y) == CrossColour && std::abs(x - cross.x()) > scale &&
              std::abs(y - cross.y()) > scale)
            label |= QRect(x, y, 1, 1);
      QVERIFY2(picture.contains(label),
               qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
      // Wide enough for the whole text at the zoomed size: about 200 pixels at 100 %.
      QVERIFY(label.width() > 180 * scale);
      QVERIFY(label.height() > 12 * scale);
    }
  }

  void keyboardCursorAlongTheLastCurve() {
    StartedForm form;
    Run(form, 300);
    const auto& rows = form->Chart().Measurements().Rows();
    QSignalSpy changed(&form->Readout(), &ChartReadout::ReadoutChanged);

    // Alt+Right starts at the curve's first point: tick 1 at column 28. A tick is π/200 · 45 =
    // 0.71 columns.
    Press(*form, Qt::Key_Right, Qt::AltModifier);
    QVERIFY(form->Readout().Pixel());
    QCOMPARE(*form->Readout().Pixel(), QPoint(rows.front().column, rows.front().row));
    QCOMPARE(rows.front().column, 28);
    QCOMPARE(form->Readout().Text(), QStringLiteral("t = 0,0 h · v = +74 km/s (zum Beobachter)"));
    QCOMPARE(form->Image1->accessibleDescription(), form->Readout().Text());
    QCOMPARE(changed.count(), 1);
    Press(*form, Qt::Key_Left, Qt::AltModifier);  // no point before the first
    QCOMPARE(form->Readout().Pixel()->x(), 28);
    Press(*form, Qt::Key_Right, Qt::AltModifier, 99);
    QCOMPARE(form->Readout().Pixel()->x(), 98);  // tick 100
    QVERIFY(form->Readout().Text().startsWith(QStringLiteral("t = 3,1 h · v = ")));

    // A new run: the cursor moves to the new curve, from its last point backwards.
    PointAway(*form);
    form.Run(&TForm1::Button1Click);
    form->Timer4->stop();
    form.Ticks(10);
    Press(*form, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(form->Readout().Pixel()->x(), 34);  // tick 10
    QCOMPARE(rows.back().run, 2);
    Press(*form, Qt::Key_Left, Qt::AltModifier, 20);
    QCOMPARE(form->Readout().Pixel()->x(), 28);

    // "Löschen" takes the curves and the cursor; the chart says again what it is.
    form.Run(&TForm1::Button5Click);
    QVERIFY(!form->Readout().Pixel());
    QVERIFY(form->Image1->accessibleDescription().startsWith(QStringLiteral("Die Radialgeschwindigkeit")));
    Press(*form, Qt::Key_Right, Qt::AltModifier);  // nothing drawn, nothing to read
    QVERIFY(!form->Readout().Pixel());
  }

  // Alt+Page Down and Alt+Page Up jump along the last curve from one turning point to the next, the
  // highest and lowest velocities in turn, as a pupil reads them off; a screen reader hears each.
  void keyboardCursorJumpsToTheExtremes() {
    StartedForm form;
    Run(form, 652);
    const auto& rows = form->Chart().Measurements().Rows();
    // By hand: the extremes of the rows, where the velocity turns.
    std::vector<std::size_t> turning;
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
      const double before = rows[i - 1].velocity, here = rows[i].velocity, after = rows[i + 1].velocity;
      if ((here > before && here >= after) || (here < before && here <= after)) turning.push_back(i);
    }
    QVERIFY(turning.size() >= 4);  // about 2.6 orbits
    const auto at = [&](std::size_t row) { return QPoint(rows[row].column, rows[row].row); };
    QStringList texts;
    for (const std::size_t row : turning) {
      Press(*form, Qt::Key_PageDown, Qt::AltModifier);
      QCOMPARE(*form->Readout().Pixel(), at(row));
      QCOMPARE(form->Image1->accessibleDescription(), form->Readout().Text());
      texts << form->Readout().Text();
    }
    // Towards and away from the observer in turn; away fastest at periastron, as the worksheet asks.
    for (qsizetype i = 1; i < texts.size(); ++i)
      QVERIFY2(texts[i].endsWith(QStringLiteral("(zum Beobachter)")) !=
                   texts[i - 1].endsWith(QStringLiteral("(zum Beobachter)")),
               qPrintable(texts.join(u'\n')));
    QVERIFY2(texts.contains(QStringLiteral("t = 11,7 h · v = −315 km/s (vom Beobachter weg)")),
             qPrintable(texts.join(u'\n')));
    Press(*form, Qt::Key_PageDown, Qt::AltModifier);  // none after the last
    QCOMPARE(*form->Readout().Pixel(), at(turning.back()));
    Press(*form, Qt::Key_PageUp, Qt::AltModifier);
    QCOMPARE(*form->Readout().Pixel(), at(turning[turning.size() - 2]));
    // From a point in between, the nearest in that direction.
    Press(*form, Qt::Key_Right, Qt::AltModifier, 3);
    Press(*form, Qt::Key_PageUp, Qt::AltModifier);
    QCOMPARE(*form->Readout().Pixel(), at(turning[turning.size() - 2]));
  }

  // After a lesson, "Alles auf Anfang" (Ctrl+Shift+R) gives the window of a fresh start, pixel for
  // pixel, and the model of one: the next run is run 1, in black, from the time axis.
  void backToStartUpIsAFreshStart() {
    StartedForm lesson, fresh;
    Run(lesson, 200);
    lesson->ScrollBar1->setValue(70);
    lesson->ScrollBar3->setValue(30);
    lesson->ScrollBar4->setValue(90);
    Run(lesson, 100);
    lesson.Run(&TForm1::Button3Click);  // "Weiter" shown
    lesson->RadioButton2->setChecked(true);
    lesson.Run(&TForm1::Button10Click);
    for (int frame = 0; frame < 20; ++frame) lesson.Run(&TForm1::Timer2Timer);  // half way round
    lesson.Run(&TForm1::Button8Click);
    Press(*lesson, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);

    QVERIFY(!lesson->Timer2->isActive() && !lesson->Timer4->isActive());
    QCOMPARE(lesson->Surface().Screen(), fresh->Surface().Screen());
    QCOMPARE(lesson->Chart().Picture(), fresh->Chart().Picture());
    // On a real screen the window's first activation puts the ring on "Start"; offscreen only a
    // move of the focus in the active window does.
    const QImage afterLesson = lesson->grab().toImage();
    fresh->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fresh.form.get()));
    fresh->Button2->setFocus();
    fresh->Button1->setFocus();
    QCOMPARE(afterLesson, fresh->grab().toImage());
    QCOMPARE(lesson->focusWidget(), lesson->Button1);
    for (StartedForm* form : {&lesson, &fresh}) {
      Run(*form, 50);
      QCOMPARE((*form)->State().StartCount, 1);
    }
    QCOMPARE(lesson->Chart().Picture(), fresh->Chart().Picture());
    QCOMPARE(lesson->Surface().Screen(), fresh->Surface().Screen());

    // A short lesson that never turns the scene nor changes the frame.
    StartedForm shortLesson;
    Run(shortLesson, 100);
    shortLesson->BackToStartUp();
    QCOMPARE(shortLesson->Surface().Screen(), StartedForm()->Surface().Screen());
  }

  // Shift+F1 opens "Tastenkürzel und Hilfe" beside the window, not modal: every command with its
  // keys in German, the text focused for screen readers; Escape closes it and the window has the
  // keyboard again.
  void helpPageListsEveryCommandAndItsKeys() {
    StartedForm form;
    Press(*form, Qt::Key_F1, Qt::ShiftModifier);
    QDialog* page = form->Help().Dialog();
    QTRY_VERIFY(page->isVisible());
    QVERIFY(!page->isModal());
    QCOMPARE(page->windowTitle(), QStringLiteral("Tastenkürzel und Hilfe"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Help().Text()));
    QCOMPARE(form->Help().Text()->accessibleName(), QStringLiteral("Tastenkürzel und Hilfe"));
    const QString text = form->Help().Text()->toPlainText();
    for (QAction* command : form->Commands().Actions()) {
      const QString line = command->text().remove(QStringLiteral(" …"));
      QVERIFY2(text.contains(line), qPrintable(line));
    }
    for (const char* line :
         {"Alles auf Anfang: Strg+Umschalt+R", "Kurve ablesen: nächster Höchst- oder Tiefstwert: Alt+Bild ab",
          "Vergrößern: Strg+Plus oder Strg+=", "Diagramm-Menü öffnen: Umschalt+F10 oder Menütaste",
          "Arbeitsblatt drucken: Strg+Umschalt+P", "Tastenkürzel und Hilfe: Umschalt+F1",
          "Diagramm kopieren: im Diagramm-Menü", "So arbeitest du allein mit dem Programm"})
      QVERIFY2(text.contains(QString::fromUtf8(line)), line);
    QTest::keyClick(form->Help().Text(), Qt::Key_Escape);
    QTRY_VERIFY(!page->isVisible());
    QTRY_VERIFY(form->isActiveWindow());

    // F1 in the open chart menu asks for the same page.
    form->Menu().Open();
    QTRY_VERIFY(form->Menu().Menu()->isVisible());
    QTest::keyClick(form->Menu().Menu(), Qt::Key_F1);
    QTRY_VERIFY(page->isVisible());
    QVERIFY(!form->Menu().Menu()->isVisible());
  }

  // "Löschen" always answers a screen reader, on an empty chart too; the eccentricity bar, which
  // clears the chart at every step, speaks only when it took a curve away.
  void clearingIsAlwaysAnswered() {
    StartedForm form;
    const QString empty = QStringLiteral("Löschen: Das Diagramm ist schon leer");
    const QString cleared = QStringLiteral("Diagramm gelöscht");
    form->Button5->click();
    QCOMPARE(form->Words().LastSentence(), empty);
    Run(form, 10);
    form->Button5->click();
    QCOMPARE(form->Words().LastSentence(), cleared);
    form->Button5->click();
    QCOMPARE(form->Words().LastSentence(), empty);
    form.Ticks(10);
    form->ScrollBar3->setValue(40);
    QCOMPARE(form->Words().LastSentence(), cleared);
    form->ScrollBar3->setValue(41);
    QCOMPARE(form->Words().LastSentence(), cleared);  // nothing new to say
    form->Commands().Action(u"clearChart")->trigger();
    QCOMPARE(form->Words().LastSentence(), empty);
  }

  // The eccentricity and periastron readouts take a typed value as the inclination's does, in their
  // own scale and with the user's decimal separator (or a point); Return moves the bar there, and
  // anything else shows the bar's value again.
  void typedOrbitValuesApply_data() {
    QTest::addColumn<QString>("readout");  // the control's name
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");  // the bar's afterwards
    QTest::addColumn<QString>("shown");
    QTest::newRow("eccentricity") << "Edit3"
                                  << "0,45" << 45 << "0,45";
    QTest::newRow("eccentricity with a point") << "Edit3"
                                               << "0.3" << 30 << "0,3";
    QTest::newRow("eccentricity zero") << "Edit3"
                                       << "0" << 0 << "0";
    QTest::newRow("eccentricity in hundredths") << "Edit3"
                                                << "45" << 62 << "0,62";
    QTest::newRow("eccentricity between steps") << "Edit3"
                                                << "0,455" << 62 << "0,62";
    QTest::newRow("eccentricity beyond") << "Edit3"
                                         << "0,71" << 62 << "0,62";
    QTest::newRow("periastron") << "Edit4"
                                << "90" << -90 << "90°";
    QTest::newRow("periastron with its sign") << "Edit4"
                                              << "360°" << 180 << "360°";
    QTest::newRow("periastron below") << "Edit4"
                                      << "-10" << -1 << "179°";
    QTest::newRow("periastron, a fraction") << "Edit4"
                                            << "90,5" << -1 << "179°";
  }

  void typedOrbitValuesApply() {
    QFETCH(QString, readout);
    QFETCH(QString, typed);
    StartedForm form;
    auto* edit = form->findChild<QLineEdit*>(readout);
    QScrollBar* bar = readout == u"Edit3" ? form->ScrollBar3 : form->ScrollBar4;
    edit->setFocus();
    edit->selectAll();
    edit->insert(typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QTEST(bar->value(), "position");
    QTEST(edit->text(), "shown");
  }

  // Ctrl+R against the three bars moved there by the user: each thumb dragged straight there,
  // and each stepped there key by key. Stepping moves the markers in small steps, which wipe the
  // tracks in other places (a marker's boxes are repainted after the handler that moved it), so
  // the scene is compared with the dragged bars only.
  void startValuesAreTheBarsMovedThere() {
    StartedForm reset, dragged, stepped;
    for (StartedForm* form : {&reset, &dragged, &stepped}) {
      (*form)->ScrollBar1->setValue(10);
      (*form)->ScrollBar3->setValue(30);
      (*form)->ScrollBar4->setValue(90);
      Run(*form, 120);
    }
    QSignalSpy cleared(reset.form.get(), &TForm1::ChartCleared);
    Press(*reset, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(cleared.count(), 1);
    dragged->ScrollBar1->setValue(45);
    dragged->ScrollBar3->setValue(62);
    dragged->ScrollBar4->setValue(-1);
    for (const auto& [bar, steps, key] : {std::tuple{stepped->ScrollBar1, 35, Qt::Key_Right},
                                          std::tuple{stepped->ScrollBar3, 32, Qt::Key_Right},
                                          std::tuple{stepped->ScrollBar4, 91, Qt::Key_Left}}) {
      bar->setFocus();
      for (int i = 0; i < steps; ++i) QTest::keyClick(bar, key);
    }

    for (StartedForm* form : {&reset, &dragged, &stepped}) {
      QCOMPARE((*form)->Edit1->text(), QStringLiteral("45"));
      QCOMPARE((*form)->Edit3->text(), QStringLiteral("0,62"));
      QCOMPARE((*form)->Edit4->text(), QStringLiteral("179°"));
    }
    for (StartedForm* other : {&dragged, &stepped}) {
      const SimulationState &a = reset->State(), &b = (*other)->State();
      QCOMPARE(a.Inclination, b.Inclination);
      QCOMPARE(a.Eccentricity, b.Eccentricity);
      QCOMPARE(a.PeriastronAngle, b.PeriastronAngle);
      QCOMPARE(a.TrueAnomaly, b.TrueAnomaly);
      QCOMPARE(a.OrbitRadius, b.OrbitRadius);
      QVERIFY(a.PulsarPos.x == b.PulsarPos.x && a.PulsarPos.y == b.PulsarPos.y &&
              a.PulsarPos.z == b.PulsarPos.z);
      QVERIFY(a.CompanionPos.x == b.CompanionPos.x && a.CompanionPos.y == b.CompanionPos.y);
      QCOMPARE(a.ViewTurn, b.ViewTurn);
      QCOMPARE(reset->Chart().Picture(), (*other)->Chart().Picture());
    }
    QCOMPARE(reset->Surface().Screen(), dragged->Surface().Screen());
    // And the runs drawn from there on are the same.
    for (StartedForm* form : {&reset, &dragged, &stepped}) form->Ticks(150);
    QCOMPARE(reset->Chart().Picture(), dragged->Chart().Picture());
    QCOMPARE(reset->Chart().Picture(), stepped->Chart().Picture());
    QCOMPARE(reset->Surface().Screen(), dragged->Surface().Screen());

    // At the start values already, no bar moves and no handler runs: the chart keeps its curve.
    const QImage chart = reset->Chart().Picture().copy();
    Press(*reset, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(reset->Chart().Picture(), chart);
  }

  void slowMotionDrawsWhatNormalSpeedDraws() {
    StartedForm slow, normal;
    QCOMPARE(normal->Timer4->interval(), 10);
    Press(*slow, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(slow->Slow().On());
    QCOMPARE(slow->Timer4->interval(), 40);
    QCOMPARE(normal->Timer4->interval(), 10);
    for (StartedForm* form : {&slow, &normal}) Run(*form, 400);
    QCOMPARE(slow->Chart().Picture(), normal->Chart().Picture());
    QCOMPARE(slow->Surface().Screen(), normal->Surface().Screen());
    QCOMPARE(slow->State().TrueAnomaly, normal->State().TrueAnomaly);
    QCOMPARE(slow->State().ChartTime, normal->State().ChartTime);
  }

  void slowMotionTicksFourTimesLessOften() {
    StartedForm form;
    Press(*form, Qt::Key_L, Qt::ControlModifier);
    int ticks = 0;
    connect(form.form.get(), &TForm1::OrbitTickDrawn, this, [&ticks] { ++ticks; });
    QElapsedTimer clock;
    clock.start();
    form.Run(&TForm1::Button1Click);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 5, 5000);
    // Five ticks of 40 ms; a timer never fires early by more than a little.
    QVERIFY2(clock.elapsed() >= 190, qPrintable(QString::number(clock.elapsed())));
  }

  void slowMotionIsRemembered() {
    {
      StartedForm form;
      QCOMPARE(form->Timer4->interval(), 10);
      Press(*form, Qt::Key_L, Qt::ControlModifier);
    }
    {
      StartedForm again;
      QCOMPARE(again->Timer4->interval(), 40);
      QAction* const slowMotion = again->Commands().Action(u"slowMotion");
      QVERIFY(slowMotion && slowMotion->isCheckable() && slowMotion->isChecked());
      Press(*again, Qt::Key_L, Qt::ControlModifier);
      QCOMPARE(again->Timer4->interval(), 10);
      QVERIFY(!slowMotion->isChecked());
    }
    StartedForm third;
    QCOMPARE(third->Timer4->interval(), 10);
  }

  // Slow motion shows: a line in the control panel while it is on, also when a restart brings it
  // back, and "Start" says it to screen readers; off, nothing shows of it.
  void slowMotionSaysSo() {
    const QString sign = QStringLiteral("Zeitlupe: Die Bahn läuft viermal langsamer.");
    const auto shown = [&sign](TForm1& form) {
      for (QLabel* label : form.Panel2->findChildren<QLabel*>())
        if (label->text() == sign) return label->isVisible() ? label : nullptr;
      return static_cast<QLabel*>(nullptr);
    };
    {
      StartedForm form;
      QVERIFY(!shown(*form));
      Press(*form, Qt::Key_L, Qt::ControlModifier);
      QLabel* label = shown(*form);
      QVERIFY(label);
      QVERIFY(form->Panel2->rect().contains(label->geometry()));
      form.Run(&TForm1::Button1Click);
      QCOMPARE(form->Words().LastSentence(), QStringLiteral("Lauf 1 gestartet, Kurve schwarz, in Zeitlupe"));
      form.Run(&TForm1::Button3Click);
      Press(*form, Qt::Key_L, Qt::ControlModifier);
      QVERIFY(!shown(*form));
      Press(*form, Qt::Key_L, Qt::ControlModifier);
    }
    StartedForm again;
    QVERIFY(shown(*again));
  }

  void chartMenuListsTheNewCommands() {
    StartedForm form;
    QStringList texts;
    for (QAction* action : form->Menu().Menu()->actions())
      if (!action->isSeparator()) texts << action->text() + u'\t' + action->shortcut().toString();
    for (const QString& expected :
         {QStringLiteral("Drucken …\tCtrl+P"), QStringLiteral("Kurve ablesen: Punkt zurück\tAlt+Left"),
          QStringLiteral("Kurve ablesen: Punkt vor\tAlt+Right"), QStringLiteral("Startwerte\tCtrl+R"),
          QStringLiteral("Zeitlupe\tCtrl+L")})
      QVERIFY2(texts.contains(expected), qPrintable(texts.join(u'\n')));
  }

  // The legend names every run with its orbit, and a change during a run, through the window's bars.
  void printedLegendNamesEachRun() {
    StartedForm form;
    Run(form, 100);
    form->ScrollBar4->setValue(-160);  // the readout's 20°
    form.Ticks(50);
    Run(form, 50);
    QCOMPARE(RunLegend(form->Chart().Measurements().Rows(), form->DecimalSeparator()),
             QStringList({QStringLiteral("Lauf 1 (schwarz): Inklinationswinkel 45° · Exzentrizität 0,62 · "
                                         "Periastronwinkel 179° → 20°"),
                          QStringLiteral("Lauf 2 (blau): Inklinationswinkel 45° · Exzentrizität 0,62 · "
                                         "Periastronwinkel 20°")}));
  }

  // The printed chart is drawn anew across the page, not the screen's picture enlarged; the worksheet
  // has its chart between the introduction and the tasks, all on the page.
  void printedPagesDrawTheChartAnew() {
    StartedForm form;
    Run(form, 300);
    for (const PrintedPage kind : {PrintedPage::Chart, PrintedPage::Worksheet}) {
      QImage page(1400, 1980, QImage::Format_RGB32);
      page.fill(Qt::white);
      QPainter painter(&page);
      const QRectF place =
          DrawPrintedPage(painter, page.rect(), kind, form->State(), form->Chart().Measurements().Rows(),
                          {QStringLiteral("Titel"), QDate(2027, 1, 1), ","});
      painter.end();
      QVERIFY(page.rect().contains(place.toAlignedRect()));
      const QImage chart = page.copy(place.toAlignedRect());
      QVERIFY(chart != form->Chart().Picture().scaled(chart.size()));
      QVERIFY(CountDark(chart) > 5000);
      if (kind == PrintedPage::Chart) {
        QCOMPARE(place.width(), 1400.0);
      } else {
        QVERIFY(place.top() > 100);  // under the heading and the introduction
        QVERIFY(CountDark(page.copy(0, 0, page.width(), static_cast<int>(place.top()))) > 1000);
        QVERIFY(CountDark(page.copy(0, static_cast<int>(place.bottom()) + 1, page.width(),
                                    page.height() - static_cast<int>(place.bottom()) - 1)) > 3000);
      }
    }
  }

  void printsOnePdfPage() {
    StartedForm form;
    Run(form, 100);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("diagramm.pdf"));
    {
      QPdfWriter writer(path);
      QVERIFY(form->Printing().PrintTo(writer));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    QCOMPARE(pdf.count("/Type /Page\n"), 1);
  }
};

PULSAR_WIDGET_TEST_MAIN(MeasureTest)
#include "measure_test.moc"
