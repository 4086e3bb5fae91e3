// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom on a projector of 1920 × 1080, where the content fits up to 150 %: a remembered zoom
// never starts the window with its controls off the screen, Ctrl+Plus stops where the screen
// holds the content, and the zoom chosen in full screen is remembered as the one in a window is.

#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

#include "tests/support/privatesettings.h"
#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "ui/classroom/settingsstore.h"
#include "ui/classroom/zoomcontrol.h"

namespace {

void ZoomKey(TForm1& form, Qt::Key key, int times = 1) {
  for (int i = 0; i < times; ++i) QTest::keyClick(&form, key, Qt::ControlModifier);
}

// Every control lies wholly on the screen.
bool ControlsOnScreen(TForm1& form) {
  const QRect screen = form.screen()->geometry();
  const QWidget* const controls[] = {form.Button1, form.Button2, form.Button5, form.ScrollBar4, form.Edit4};
  for (const QWidget* control : controls) {
    const QRect shown(control->mapToGlobal(QPoint(0, 0)), control->size());
    if (!screen.contains(shown)) return false;
  }
  return true;
}

}  // namespace

class ZoomFitTest : public QObject {
  Q_OBJECT

  PrivateSettings settings_;

 private slots:
  void initTestCase() { PrivateSettings::UseTestNames(); }
  void init() { settings_.Renew(); }

  void rememberedZoomStartsWhereTheScreenHoldsIt_data() {
    QTest::addColumn<int>("remembered");
    QTest::addColumn<int>("started");
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("125") << 125 << 125;
    QTest::newRow("150, the largest that fits") << 150 << 150;
    QTest::newRow("200") << 200 << 150;
    QTest::newRow("250") << 250 << 150;
    QTest::newRow("300") << 300 << 150;
  }

  void rememberedZoomStartsWhereTheScreenHoldsIt() {
    QFETCH(int, remembered);
    PrivateSettings::Store(QStringLiteral("Ansicht/Zoom"), remembered);
    StartedForm form;
    QTEST(form->Zoom().ShownPercent(), "started");
    QVERIFY(ControlsOnScreen(*form));
    // The choice stays for a larger screen.
    QCOMPARE(ReadSettings().value(QStringLiteral("Ansicht/Zoom")), QString::number(remembered));
  }

  void zoomInStopsAtTheLargestStepThatFits() {
    StartedForm form;
    ZoomKey(*form, Qt::Key_Plus, 2);
    QCOMPARE(form->Zoom().ShownPercent(), 150);
    QVERIFY(!QToolTip::isVisible());
    ZoomKey(*form, Qt::Key_Plus);
    QCOMPARE(form->Zoom().ShownPercent(), 150);
    QVERIFY(ControlsOnScreen(*form));
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("Bildschirm")));
    ZoomKey(*form, Qt::Key_Minus);
    QCOMPARE(form->Zoom().ShownPercent(), 125);
    QToolTip::hideText();
  }

  // In full screen the content starts at the largest step that fits; a zoom chosen there is
  // remembered for full screen, the one of the window for the window.
  void fullScreenZoomIsRemembered() {
    {
      StartedForm form;
      ZoomKey(*form, Qt::Key_Plus);  // 125 % in the window
      QTest::keyClick(form.form.get(), Qt::Key_F11);
      QTRY_VERIFY(form->isFullScreen());
      QCOMPARE(form->Zoom().ShownPercent(), 150);
      ZoomKey(*form, Qt::Key_Minus, 2);
      QCOMPARE(form->Zoom().ShownPercent(), 100);
    }
    StartedForm again;
    QTRY_VERIFY(again->isFullScreen());
    QTRY_COMPARE(again->Zoom().ShownPercent(), 100);
    QTest::keyClick(again.form.get(), Qt::Key_F11);
    QTRY_VERIFY(!again->isFullScreen());
    QCOMPARE(again->Zoom().ShownPercent(), 125);
  }
};

PULSAR_WIDGET_TEST_MAIN(ZoomFitTest)
#include "zoomfit_test.moc"
