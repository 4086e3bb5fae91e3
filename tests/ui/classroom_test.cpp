// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom additions in the window: zoom steps and their geometry, crisp pictures and
// working controls when zoomed, saving the chart and its measurements, refused saves, the
// remembered view, tooltips and F1. Settings go to a fresh temporary folder for every case.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "chartexport.h"
#include "formfixture.h"
#include "pictureview.h"
#include "widgettestmain.h"
#include "zoom.h"

namespace {

void Press(TForm1& form, Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  for (int i = 0; i < times; ++i) QTest::keyClick(&form, key, modifiers);
}

int ShownPercent(TForm1& form) { return form.findChild<ZoomControl*>()->ShownPercent(); }

QHash<QWidget*, QRect> Geometries(TForm1& form) {
  QHash<QWidget*, QRect> geometries;
  for (QWidget* widget : form.findChildren<QWidget*>()) geometries.insert(widget, widget->geometry());
  return geometries;
}

// Answers the next message box and hands back its text.
class MessageBoxCatcher {
 public:
  MessageBoxCatcher() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text_ = box->text();
        box->accept();
      }
    });
    timer_.start();
  }
  const QString& Text() const { return text_; }

 private:
  QTimer timer_;
  QString text_;
};

}  // namespace

class ClassroomTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> settingsFolder_;

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // Settings in files of a folder of each case's own; on Windows they would go to the registry.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("BinaerpulsarTest"));
  }

  void init() {
    settingsFolder_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_->path());
  }

  void zoomSteps_data() {
    QTest::addColumn<int>("plusPresses");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QRect>("scene");
    QTest::addColumn<QRect>("chart");
    QTest::addColumn<QRect>("start");  // on the control panel
    QTest::addColumn<int>("startFont");
    // Edges are scaled and rounded half to even: 417 · 2.5 = 1042.5 gives 1042.
    QTest::newRow("100") << 0 << 100 << QSize(1017, 713) << QRect(8, 8, 500, 680) << QRect(520, 8, 488, 409)
                         << QRect(336, 20, 129, 25) << 13;
    QTest::newRow("125") << 1 << 125 << QSize(1271, 891) << QRect(10, 10, 625, 850)
                         << QRect(650, 10, 610, 511) << QRect(420, 25, 161, 31) << 16;
    QTest::newRow("150") << 2 << 150 << QSize(1526, 1070) << QRect(12, 12, 750, 1020)
                         << QRect(780, 12, 732, 614) << QRect(504, 30, 194, 38) << 20;
    QTest::newRow("200") << 3 << 200 << QSize(2034, 1426) << QRect(16, 16, 1000, 1360)
                         << QRect(1040, 16, 976, 818) << QRect(672, 40, 258, 50) << 26;
    QTest::newRow("250") << 4 << 250 << QSize(2542, 1782) << QRect(20, 20, 1250, 1700)
                         << QRect(1300, 20, 1220, 1022) << QRect(840, 50, 322, 62) << 32;
    QTest::newRow("300") << 5 << 300 << QSize(3051, 2139) << QRect(24, 24, 1500, 2040)
                         << QRect(1560, 24, 1464, 1227) << QRect(1008, 60, 387, 75) << 39;
    QTest::newRow("no step beyond 300") << 7 << 300 << QSize(3051, 2139) << QRect(24, 24, 1500, 2040)
                                        << QRect(1560, 24, 1464, 1227) << QRect(1008, 60, 387, 75) << 39;
  }

  void zoomSteps() {
    QFETCH(int, plusPresses);
    QFETCH(int, percent);
    StartedForm form;
    const QHash<QWidget*, QRect> plain = Geometries(*form);
    Press(*form, Qt::Key_Plus, plusPresses);
    QCOMPARE(ShownPercent(*form), percent);
    QTEST(form->Panel1->parentWidget()->size(), "content");
    QTEST(form->Panel1->geometry(), "scene");
    QTEST(form->Image1->geometry(), "chart");
    QTEST(form->Button1->geometry(), "start");
    QTEST(form->Button1->font().pixelSize(), "startFont");
    QCOMPARE(form->Panel1->Scale(), percent / 100.0);

    // Ctrl+0 gives every control its place at 100 % back exactly.
    Press(*form, Qt::Key_0);
    QCOMPARE(ShownPercent(*form), 100);
    QCOMPARE(Geometries(*form), plain);
    QCOMPARE(form->Button1->font().pixelSize(), 13);
  }

  void zoomKeys() {
    StartedForm form;
    Press(*form, Qt::Key_Equal, 2);
    QCOMPARE(ShownPercent(*form), 150);
    Press(*form, Qt::Key_Minus);
    QCOMPARE(ShownPercent(*form), 125);
    Press(*form, Qt::Key_Minus, 3);
    QCOMPARE(ShownPercent(*form), 100);
  }

  void picturesAreExactBlocksAt200() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form.Ticks(300);  // an anti-aliased curve across the chart
    Press(*form, Qt::Key_Plus, 3);
    QCOMPARE(ShownPercent(*form), 200);
    const struct {
      PictureView* view;
      QImage picture;
    } shown[] = {{form->Image1, form->Chart()}, {form->Panel1, form->Surface().Screen()}};
    for (const auto& [view, picture] : shown) {
      const QImage grabbed = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QImage expected = picture.scaled(picture.size() * 2);  // nearest pixel, no smoothing
      QCOMPARE(grabbed.copy(QRect(QPoint(0, 0), expected.size())), expected);
    }
  }

  void clickAndKeysWorkZoomed_data() {
    QTest::addColumn<int>("plusPresses");
    QTest::newRow("100 %") << 0;
    QTest::newRow("200 %") << 3;
  }

  void clickAndKeysWorkZoomed() {
    QFETCH(int, plusPresses);
    StartedForm form;
    Press(*form, Qt::Key_Plus, plusPresses);
    auto* scroller = static_cast<QScrollArea*>(form->centralWidget());
    scroller->ensureWidgetVisible(form->Button1);
    // Through the window, so the click finds its button by place.
    const QPoint place = form->Button1->mapTo(form.form.get(), form->Button1->rect().center());
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, place);
    QVERIFY(form->Timer4->isActive());
    QCOMPARE(form->State().StartCount, 1);

    form->ScrollBar1->setFocus();
    QTest::keyClick(form->ScrollBar1, Qt::Key_Right);
    QCOMPARE(form->ScrollBar1->value(), 46);
    QCOMPARE(form->Edit1->text(), QStringLiteral("46"));
  }

  void savedChartEqualsThePicture_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << QStringLiteral("Radialgeschwindigkeit.png") << QByteArray("PNG");
    QTest::newRow("BMP") << QStringLiteral("Radialgeschwindigkeit.bmp") << QByteArray("BMP");
  }

  void savedChartEqualsThePicture() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form.Ticks(200);
    Press(*form, Qt::Key_Plus, 3);  // the file holds the picture, whatever the zoom
    const QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QVERIFY(form->findChild<ChartExport*>()->SaveChart(path, format.constData()));
    const QImage saved(path, format.constData());
    QCOMPARE(saved.size(), QSize(488, 408));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), form->Chart());
  }

  void measurementsOfTwoRuns() {
    StartedForm form;
    auto* exporter = form->findChild<ChartExport*>();
    for (const int run : {1, 2}) {
      form->Button1->click();
      // The first run may have drawn many ticks by now; wait for ticks of this one.
      QTRY_VERIFY(!exporter->Measurements().Rows().empty() &&
                  exporter->Measurements().Rows().back().run == run &&
                  exporter->Measurements().Rows().back().tick >= 5);
    }
    form->Button3->click();
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Messwerte.csv"));
    QVERIFY(exporter->SaveMeasurements(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), static_cast<qsizetype>(exporter->Measurements().Rows().size() + 1));
    QVERIFY(lines[0].startsWith(QStringLiteral("Lauf;Farbe;")));  // German number format under de_DE
    QVERIFY(lines[1].startsWith(QStringLiteral("1;schwarz;1;0,015708;")));
    QVERIFY(lines.last().startsWith(QStringLiteral("2;blau;")));

    // Both ways of clearing the chart clear the measurements.
    form->Button5->click();
    QVERIFY(exporter->Measurements().Rows().empty());
    form->Button1->click();
    QTRY_VERIFY(!exporter->Measurements().Rows().empty());
    form->ScrollBar3->setValue(40);
    QVERIFY(exporter->Measurements().Rows().empty());
  }

  void refusedSaveChangesNothing_data() {
    QTest::addColumn<QString>("target");  // below the temporary folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("a name that is a folder") << QStringLiteral("Ordner.png") << QStringLiteral("Ordner");
    QTest::newRow("a folder that is a file")
        << QStringLiteral("Datei.txt/Diagramm.png") << QStringLiteral("Den Ordner gibt es nicht");
  }

  void refusedSaveChangesNothing() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form.Ticks(100);
    form.Run(&TForm1::Button3Click);  // else the run goes on under the message box
    const QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Ordner.png")));
    QFile file(folder.filePath(QStringLiteral("Datei.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("bleibt") == 6);
    file.close();
    const QImage chartBefore = form->Chart();
    const QStringList filesBefore = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);

    const QString path = folder.filePath(target);
    const MessageBoxCatcher catcher;
    QVERIFY(!form->findChild<ChartExport*>()->SaveChart(path, "PNG"));
    QVERIFY2(catcher.Text().contains(QDir::toNativeSeparators(path)), qPrintable(catcher.Text()));
    QVERIFY2(catcher.Text().contains(reason), qPrintable(catcher.Text()));
    QVERIFY(catcher.Text().startsWith(QStringLiteral("Das Diagramm konnte nicht gespeichert werden.")));

    QCOMPARE(form->Chart(), chartBefore);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), filesBefore);
    QVERIFY(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name).size() == 2);
    QVERIFY(QDir(folder.filePath(QStringLiteral("Ordner.png"))).isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("bleibt"));
  }

  void viewIsRemembered() {
    {
      StartedForm form;
      Press(*form, Qt::Key_Plus, 2);
      QTest::keyClick(form.form.get(), Qt::Key_F11);
      QTRY_VERIFY(form->isFullScreen());
    }
    StartedForm again;
    QTRY_VERIFY(again->isFullScreen());
    QTest::keyClick(again.form.get(), Qt::Key_F11);
    QTRY_VERIFY(!again->isFullScreen());
    QCOMPARE(ShownPercent(*again), 150);  // the zoom outside full screen
    QCOMPARE(again->Panel1->width(), 750);
  }

  void readOnlyHomeRemembersNothing() {
    QFile blocker(settingsFolder_->filePath(QStringLiteral("keine-ordner")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       blocker.fileName() + QStringLiteral("/config"));
    {
      StartedForm form;
      Press(*form, Qt::Key_Plus, 3);
      QCOMPARE(ShownPercent(*form), 200);
    }
    StartedForm again;
    QCOMPARE(ShownPercent(*again), 100);
    QCOMPARE(again->Panel1->geometry(), QRect(8, 8, 500, 680));
  }

  void everyControlHasATooltip() {
    StartedForm form;
    QList<QWidget*> controls{form->Panel1, form->Image1};
    for (QWidget* widget : form->Panel1->parentWidget()->findChildren<QWidget*>())
      if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QScrollBar*>(widget) ||
          qobject_cast<QLineEdit*>(widget))
        controls.append(widget);
    QCOMPARE(controls.size(), 2 + 12 + 3 + 3);  // pictures, buttons, scroll bars, readouts
    for (QWidget* control : controls)
      QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
    // The scroll bars say their range.
    QVERIFY(form->ScrollBar1->toolTip().contains(QStringLiteral("−90° bis 90°")));
    QVERIFY(form->ScrollBar3->toolTip().contains(QStringLiteral("0,00")));
    QVERIFY(form->ScrollBar3->toolTip().contains(QStringLiteral("0,70")));
    QVERIFY(form->ScrollBar4->toolTip().contains(QStringLiteral("0° bis 360°")));
  }

  void chartMenuOffersEveryCommandByName() {
    StartedForm form;
    QMenu* menu = form->findChild<ChartExport*>()->Menu();
    QTest::keyClick(form.form.get(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu->isVisible());
    QStringList names;
    QAccessibleInterface* const shown = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; i < shown->childCount(); ++i)
      if (const QString name = shown->child(i)->text(QAccessible::Name); !name.isEmpty()) names << name;
    const QStringList expected{
        QStringLiteral("Diagramm speichern …"), QStringLiteral("Messwerte speichern …"),
        QStringLiteral("Diagramm kopieren"),    QStringLiteral("Löschen"),
        QStringLiteral("Vergrößern"),           QStringLiteral("Verkleinern"),
        QStringLiteral("Originalgröße"),        QStringLiteral("Vollbild ein oder aus"),
        QStringLiteral("Erklärungen anzeigen")};
    QCOMPARE(names, expected);
    // Copying and clearing are the buttons' commands; everything else has its key.
    for (QAction* action : menu->actions())
      if (!action->isSeparator() && !expected.mid(2, 2).contains(action->text()))
        QVERIFY2(!action->shortcut().isEmpty(), qPrintable(action->text()));
    menu->close();
  }

  void f1OpensTheInformationPage() {
    StartedForm form;
    QTest::keyClick(form.form.get(), Qt::Key_F1, Qt::NoModifier);
    QVERIFY(form->Panel3->isVisible());
  }
};

PULSAR_WIDGET_TEST_MAIN(ClassroomTest)
#include "classroom_test.moc"
