// SPDX-License-Identifier: GPL-3.0-or-later
// The window's helpers on bare widgets: each works on what it is given, without the main window.

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>
#include <cstdio>
#include <memory>

#include "sim/orbit.h"
#include "tests/support/widgettestmain.h"
#include "ui/accessibility/controldescription.h"
#include "ui/accessibility/keyboardaccess.h"
#include "ui/accessibility/readoutentry.h"
#include "ui/classroom/chartexport.h"
#include "ui/classroom/chartmenu.h"
#include "ui/classroom/chartreadout.h"
#include "ui/classroom/slowmotion.h"
#include "ui/classroom/zoomcontrol.h"
#include "ui/platform/runstatistics.h"
#include "ui/widgets/focusmark.h"
#include "ui/window/firstactivation.h"

namespace {

// A window whose scroll area holds a content of 1017 × 713 with two neighbours that touch: the
// first ends where the second begins, at an edge that no zoom factor hits exactly.
struct ZoomedWindow {
  QWidget window;
  QScrollArea* scroller = new QScrollArea(&window);
  // Has no parent until setWidget hands it to the scroll area, which owns it from then on; left
  // and right are deleted along with it.
  QWidget* content = new QWidget;
  QWidget* left = new QWidget(content);
  QWidget* right = new QWidget(content);
  // Declared last, so it is destroyed first, while the window and the scroll area it was given
  // still exist. It is made at the end of the constructor, once the content has its size and its
  // place in the scroll area.
  std::unique_ptr<ZoomControl> zoom;

  ZoomedWindow() {
    content->setFixedSize(1017, 713);
    // 8 + 509 = 517, the column where right begins. At 125 % that edge falls on 646.25 and at 150
    // % on 775.5, so rounding decides whether a gap or an overlap appears.
    left->setGeometry(8, 8, 509, 401);
    right->setGeometry(517, 8, 491, 401);
    scroller->setWidget(content);
    zoom = std::make_unique<ZoomControl>(window, *scroller);
  }
};

// What a run prints to standard error when it ends.
QString StandardErrorOf(const std::function<void()>& act) {
  // The descriptor itself is redirected, not one stream object, so text is caught by whatever
  // route it is written. If the file cannot be opened, the result is empty and act never runs.
  QTemporaryFile file;
  if (!file.open()) return {};
  // Text still buffered from earlier belongs to the real standard error; unflushed, it would land
  // in the file.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(file.handle(), STDERR_FILENO);
  act();
  // Flushed before the descriptor is put back, or whatever act left in the buffer would miss the
  // file.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  // The duplicated descriptor shares its offset with the file, so the writing has moved it to the
  // end; reading has to begin at the front again.
  file.seek(0);
  return QString::fromUtf8(file.readAll());
}

}  // namespace

// Qt Test calls the private slots one after another; a slot ending in _data fills the table whose
// rows the slot of the same name runs through. Each test makes its own widgets, so slots can be
// added or moved without upsetting the others.
class HelpersTest : public QObject {
  Q_OBJECT

 private slots:
  void zoomFitsTheLargestStep_data() {
    QTest::addColumn<QSize>("available");
    QTest::addColumn<int>("percent");
    // 100 % is the floor: a space too small for the layout does not shrink it.
    QTest::newRow("smaller than the layout") << QSize(1000, 700) << 100;
    QTest::newRow("1366 × 768") << QSize(1366, 768) << 100;
    // 1017 × 713 at 125 % is 1271.25 × 891.25, and the fraction does not count against the fit.
    // With one row less, in the next case, the step is refused.
    QTest::newRow("just 125 %") << QSize(1271, 891) << 125;
    QTest::newRow("one pixel short of 125 %") << QSize(1271, 890) << 100;
    // The scarcer direction decides: 1920 / 1017 is 1.88, but 1080 / 713 is only 1.51, so 150 % is
    // the largest step that fits.
    QTest::newRow("1920 × 1080") << QSize(1920, 1080) << 150;
    QTest::newRow("2560 × 1440") << QSize(2560, 1440) << 200;
    QTest::newRow("3840 × 2160") << QSize(3840, 2160) << 300;
  }

  void zoomFitsTheLargestStep() {
    QFETCH(QSize, available);
    ZoomedWindow zoomed;
    QTEST(zoomed.zoom->FittingPercent(available), "percent");
  }

  // Begins at 100 % and calls ZoomIn once per pass, so the loop works only if Steps lists the
  // percentages in the order in which ZoomIn takes them.
  void neighboursTouchAtEveryStep() {
    ZoomedWindow zoomed;
    double shownFactor = 0;
    QObject::connect(zoomed.zoom.get(), &ZoomControl::Zoomed, [&](double factor) { shownFactor = factor; });
    for (const int percent : ZoomControl::Steps) {
      QCOMPARE(zoomed.zoom->ShownPercent(), percent);
      // QRect::right() is the last column inside, left + width - 1; the column after it must be
      // the neighbour's first.
      QCOMPARE(zoomed.left->geometry().right() + 1, zoomed.right->geometry().left());
      // On the first pass nothing has been zoomed yet, so shownFactor is still 0 and cannot be
      // compared.
      if (percent != 100) QCOMPARE(shownFactor, percent / 100.0);
      zoomed.zoom->ZoomIn();
    }
    QCOMPARE(zoomed.zoom->ShownPercent(), 300);  // no step beyond the last
    // Must bring back the exact starting places: scaling the rounded ones down again could leave
    // them a pixel off.
    zoomed.zoom->ResetZoom();
    QCOMPARE(zoomed.left->geometry(), QRect(8, 8, 509, 401));
    QCOMPARE(zoomed.content->size(), QSize(1017, 713));
  }

  // Stop hands the focus to Weiter, which takes its place; Drehen's partner is shown disabled
  // first and takes the focus only once it is enabled.
  void focusGoesToThePartnerThatTakesThePlace() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* stop = new QPushButton(QStringLiteral("Stop"));
    auto* resume = new QPushButton(QStringLiteral("Weiter"));
    auto* other = new QPushButton(QStringLiteral("Andere"));
    auto* page = new QWidget;
    auto* opener = new QPushButton(QStringLiteral("Info"));
    auto* closer = new QPushButton(QStringLiteral("Zurück"), page);
    for (QWidget* widget : {static_cast<QWidget*>(stop), static_cast<QWidget*>(resume),
                            static_cast<QWidget*>(other), page, static_cast<QWidget*>(opener)})
      layout->addWidget(widget);
    resume->hide();
    page->hide();
    // Gets the controls in tab order, the pairs that swap places, and the page with the button
    // that opens it and the one that closes it.
    KeyboardAccess keyboard(window, {stop, resume, other, opener, closer}, {{stop, resume}},
                            CoveringPage{page, opener, closer});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    stop->setFocus();
    // Qt itself moves the focus on when the focused widget is hidden; that move has to be
    // suppressed until the partner can take over.
    stop->hide();
    resume->show();
    resume->setEnabled(false);
    QCOMPARE(QApplication::focusWidget(), nullptr);  // not the next control in the tab order
    // Comes too early on purpose: the hand-over must stay pending, so that the second call, after
    // resume is enabled, can complete it.
    keyboard.SettleFocus();
    QCOMPARE(QApplication::focusWidget(), nullptr);  // the partner cannot take it yet
    resume->setEnabled(true);
    keyboard.SettleFocus();
    QCOMPARE(QApplication::focusWidget(), resume);

    // The page takes the focus while shown and gives it back to its opener.
    page->show();
    // No SettleFocus here: showing or hiding the page is enough to move the focus.
    QCOMPARE(QApplication::focusWidget(), closer);
    QTest::keyClick(closer, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), closer);
    page->hide();
    QCOMPARE(QApplication::focusWidget(), opener);
  }

  void focusMarkLiesOnTheFocusedControl() {
    QWidget window;
    auto* first = new QPushButton(QStringLiteral("Eins"), &window);
    auto* second = new QPushButton(QStringLiteral("Zwei"), &window);
    first->setGeometry(10, 10, 80, 25);
    second->setGeometry(10, 50, 120, 25);
    FocusMark mark(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    second->setFocus();
    // Checked without running the event loop, so the mark has to follow the focus change at once.
    // It shares its parent with the buttons, which makes the two geometries comparable.
    QVERIFY(mark.isVisible());
    QCOMPARE(mark.geometry(), second->geometry());
    second->clearFocus();
    QVERIFY(!mark.isVisible());
  }

  void controlsSayWhatTheTableSays() {
    QWidget window;
    auto* button = new QPushButton(&window);
    auto* bar = new QScrollBar(Qt::Horizontal, &window);
    auto* picture = new QWidget(&window);
    bar->setRange(-180, 180);
    // Position -1 reads as -1 + 180 = 179, so a test that passes has used the readout function and
    // not the bar's raw value.
    bar->setValue(-1);
    DescribeControls({
        {.widget = button, .role = ControlRole::Button, .toolTip = QStringLiteral("Setzt fort.")},
        {.widget = bar,
         .role = ControlRole::ScrollBar,
         .name = QStringLiteral("Periastronwinkel"),
         .description = QStringLiteral("Drehung der Ellipse"),
         .readout = [](int position) { return QStringLiteral("%1°").arg(position + 180); },
         .unit = QStringLiteral("Grad")},
        {.widget = picture, .role = ControlRole::Picture, .name = QStringLiteral("Szene")},
    });
    QCOMPARE(button->toolTip(), QStringLiteral("Setzt fort."));
    // Fetched once and kept: after the bar moves to 20, the same interface has to answer 20 + 180
    // = 200, so the value cannot be a text stored when the controls were described.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Periastronwinkel"));
    QCOMPARE(spoken->text(QAccessible::Value), QStringLiteral("179 Grad"));
    QCOMPARE(spoken->text(QAccessible::Description), QStringLiteral("Drehung der Ellipse"));
    bar->setValue(20);
    QCOMPARE(spoken->text(QAccessible::Value), QStringLiteral("200 Grad"));
    QCOMPARE(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);
  }

  void chartMenuListsTheCommandsInOrder() {
    QWidget window;
    auto* chart = new QWidget(&window);
    chart->setGeometry(0, 0, 200, 100);
    QAction save(QStringLiteral("Speichern")), copy(QStringLiteral("Kopieren"));
    // A null entry stands for a separator. The actions stay owned by the test and are declared
    // before the menu, so they outlast it.
    ChartMenu menu(*chart, {&save, nullptr, &copy});
    const QList<QAction*> shown = menu.Menu()->actions();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0], &save);
    QVERIFY(shown[1]->isSeparator());
    QCOMPARE(shown[2], &copy);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    menu.Open();
    // Waits in the event loop, as a popup may need a few turns before it is visible.
    QTRY_VERIFY(menu.Menu()->isVisible());
    QVERIFY(menu.Menu()->geometry().contains(chart->mapToGlobal(chart->rect().center())));
    // Opened by a key, at the first command: a screen reader follows the keyboard there.
    QCOMPARE(menu.Menu()->activeAction(), &save);
    menu.Menu()->close();
  }

  // The keyboard's cursor keeps to the rows of the last run, and the chart's own description comes
  // back when the cursor goes.
  void chartReadoutWalksTheLastRunOnly() {
    QWidget chart;
    chart.setAccessibleDescription(QStringLiteral("Diagramm"));
    SimulationState state{};
    InitSimulation(state, 62, -1);
    VelocityChart curves;
    // Six segments of ten ticks: run 1 has its points at 10, 20 and 30 ticks, run 2 at 40, 50 and
    // 60. The time runs on across both, so StartCount alone marks the border.
    for (const int run : {1, 1, 1, 2, 2, 2}) {
      state.StartCount = run;
      state.ChartTime += 10 * PiOver200;
      curves.PlotVelocitySegment(state);
    }
    ChartReadout readout(chart, state, curves, [] { return std::string(","); });
    const auto column = [&readout] { return readout.Pixel() ? readout.Pixel()->x() : -1; };
    readout.StepBack();  // the last point of run 2: 60 ticks, 42.4 columns
    QCOMPARE(column(), 27 + 42);
    QCOMPARE(chart.accessibleDescription(), readout.Text());
    // Two steps reach the first point of run 2; the other three must stay there. One step too far
    // would show run 1's last point, 30 ticks or 21.2 columns.
    for (int i = 0; i < 5; ++i) readout.StepBack();
    QCOMPARE(column(), 27 + 28);  // the first of run 2, 40 ticks
    readout.StepOn();
    QCOMPARE(column(), 27 + 35);
    readout.Forget();
    QCOMPARE(column(), -1);
    QCOMPARE(readout.Text(), QString());
    QCOMPARE(chart.accessibleDescription(), QStringLiteral("Diagramm"));
  }

  // Four times the timer's own interval, whatever it is; a running timer goes on running.
  void slowMotionStretchesTheTimersInterval() {
    QTimer timer;
    timer.setInterval(25);
    SlowMotion slow(timer);
    timer.start();
    slow.SetOn(true);
    QCOMPARE(timer.interval(), 100);
    QVERIFY(timer.isActive());
    slow.SetOn(false);
    QCOMPARE(timer.interval(), 25);
    QVERIFY(timer.isActive());
  }

  void firstActivationRunsOnce() {
    QWidget window;
    int runs = 0;
    FirstActivation activation(window, [&runs] { ++runs; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(runs, 1);
    // Hiding and showing again makes the window active a second time, which must not run the
    // function again.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(runs, 1);
  }

  void readoutShowsOnlyWhatIsInEffect_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");  // that ends the typing; 0: the focus leaves
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a whole number") << "30" << int(Qt::Key_Return) << 30 << "30";
    QTest::newRow("Enter on the keypad") << "-12" << int(Qt::Key_Enter) << -12 << "-12";
    QTest::newRow("minus sign and spaces") << " −90 " << int(Qt::Key_Return) << -90 << "-90";
    // Accepted, yet the bar already stands at 45 and emits no valueChanged, so the entry itself
    // has to replace 045 by 45.
    QTest::newRow("leading zero") << "045" << int(Qt::Key_Return) << 45 << "45";
    QTest::newRow("a degree sign") << "30°" << int(Qt::Key_Return) << 30 << "30";
    QTest::newRow("minus and degree sign") << "−12 °" << int(Qt::Key_Return) << -12 << "-12";
    QTest::newRow("Arabic-Indic digits") << "٣٠" << int(Qt::Key_Return) << 30 << "30";
    QTest::newRow("Persian digits") << "۳۰" << int(Qt::Key_Return) << 30 << "30";
    QTest::newRow("Devanagari digits") << "३०" << int(Qt::Key_Return) << 30 << "30";
    QTest::newRow("full-width digits") << "３０" << int(Qt::Key_Return) << 30 << "30";
    QTest::newRow("full-width minus") << "－１２" << int(Qt::Key_Return) << -12 << "-12";
    QTest::newRow("two degree signs") << "30°°" << int(Qt::Key_Return) << 45 << "45";
    // Refused, not clamped: the bar stays at 45 and does not go to 90.
    QTest::newRow("beyond the range") << "91" << int(Qt::Key_Return) << 45 << "45";
    QTest::newRow("a fraction") << "12,5" << int(Qt::Key_Return) << 45 << "45";
    QTest::newRow("not a number") << "abc" << int(Qt::Key_Return) << 45 << "45";
    QTest::newRow("empty") << "" << int(Qt::Key_Return) << 45 << "45";
    QTest::newRow("Escape") << "30" << int(Qt::Key_Escape) << 45 << "45";
    QTest::newRow("leaving the box") << "30" << 0 << 45 << "45";
  }

  void readoutShowsOnlyWhatIsInEffect() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QScrollBar(Qt::Horizontal);
    auto* readout = new QLineEdit;
    auto* other = new QPushButton(QStringLiteral("Andere"));
    layout->addWidget(bar);
    layout->addWidget(readout);
    layout->addWidget(other);
    bar->setRange(-90, 90);
    // Set before the connection below, so that changes counts only what the entry causes.
    bar->setValue(45);
    readout->setText(QStringLiteral("45"));
    const auto shown = [](int position) { return QString::number(position); };
    int changes = 0;
    QObject::connect(bar, &QScrollBar::valueChanged, [&] {
      ++changes;
      readout->setText(shown(bar->value()));  // as the bar's handler does
    });
    ReadoutEntry entry(*readout, *bar, shown);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    readout->setFocus();
    // The selected 45 is replaced by the insertion; without this the typed text would be added to
    // it.
    readout->selectAll();
    readout->insert(typed);  // typed or pasted
    if (key != 0)
      QTest::keyClick(readout, Qt::Key(key));
    else
      other->setFocus();
    QTEST(bar->value(), "position");
    QTEST(readout->text(), "shown");
    // An accepted number moves the bar in a single step, and a refused one must not touch it even
    // for a moment.
    QCOMPARE(changes, bar->value() != 45 ? 1 : 0);
  }

  void runStatisticsCountTheTicks() {
    QWidget scene;
    // The statistics object is destroyed at the end of the lambda, while standard error still goes
    // to the file; made outside, its closing lines would be missed.
    const QString printed = StandardErrorOf([&scene] {
      RunStatistics statistics(scene, [] { return 2L; });
      for (int tick = 0; tick < 3; ++tick) statistics.CountTick();
    });
    QVERIFY2(printed.startsWith(QStringLiteral("ticks 3\n")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("first-paint-epoch-ms 0\n")));  // never painted
    QVERIFY(printed.contains(QStringLiteral("measurements 2\n")));
  }
};

PULSAR_WIDGET_TEST_MAIN(HelpersTest)
#include "helpers_test.moc"
