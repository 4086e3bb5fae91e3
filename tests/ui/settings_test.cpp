// SPDX-License-Identifier: GPL-3.0-or-later
// The settings never hold the window up and never mislead: a lock that another process holds, a
// stale lock, a FIFO in the settings' place, values this program never writes, and a remembered
// zoom that the screen does not hold.

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <sys/stat.h>

#include <chrono>

#include "tests/support/privatesettings.h"
#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "ui/classroom/settingsstore.h"
#include "ui/classroom/slowmotion.h"
#include "ui/classroom/zoomcontrol.h"

namespace {

using namespace std::chrono_literals;

// What the window may take to come up, settings and all.
constexpr qint64 StartMilliseconds = 2000;

QString SettingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
         QCoreApplication::organizationName() + u'/' + QCoreApplication::applicationName() +
         QStringLiteral(".conf");
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
    qFatal("cannot write %s", qPrintable(path));
}

// A window started and activated, and how long that took.
struct TimedStart {
  TimedStart() {
    QElapsedTimer clock;
    clock.start();
    form = std::make_unique<StartedForm>();
    milliseconds = clock.elapsed();
  }

  std::unique_ptr<StartedForm> form;
  qint64 milliseconds = 0;
};

bool SlowMotionOn(TForm1& form) { return form.Timer4->interval() == SlowMotion::Slowdown * 10; }

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT

  PrivateSettings settings_;

 private slots:
  void initTestCase() { PrivateSettings::UseTestNames(); }
  void init() { settings_.Renew(); }

  // Another process holds the lock: the window comes at once, and a choice made then is said to be
  // unkept instead of freezing the window until the lock goes.
  void heldLockHoldsNothingUp_data() {
    QTest::addColumn<bool>("byFlock");
    QTest::newRow("flock in another process") << true;
    QTest::newRow("Qt's lock file") << false;
  }

  void heldLockHoldsNothingUp() {
    QFETCH(bool, byFlock);
    PrivateSettings::Store(QStringLiteral("Ansicht/Zoom"), 125);
    const QByteArray before = Contents(SettingsFile());
    const QString lockPath = SettingsFile() + QStringLiteral(".lock");
    QProcess holder;
    QLockFile held(lockPath);
    if (byFlock) {
      if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        QSKIP("flock is missing (util-linux)");
      holder.start(QStringLiteral("flock"), {lockPath, QStringLiteral("sleep"), QStringLiteral("60")});
      QVERIFY(holder.waitForStarted());
      QTRY_VERIFY(QFileInfo::exists(lockPath));
    } else {
      QVERIFY(held.lock());
    }
    const TimedStart start;
    QVERIFY2(start.milliseconds < StartMilliseconds, qPrintable(QString::number(start.milliseconds)));
    TForm1& form = **start.form;
    QCOMPARE(form.Zoom().ShownPercent(), 125);  // reading needs no lock
    QVERIFY(!QToolTip::isVisible());            // nothing was chosen yet

    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(SlowMotionOn(form));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(),
             QStringLiteral("Diese Einstellung konnte nicht für den nächsten Start gespeichert werden."));
    QToolTip::hideText();
    QCOMPARE(Contents(SettingsFile()), before);
    holder.kill();
    holder.waitForFinished();
  }

  // A lock file that nobody holds, left by a program that ended: cleared, and the choice kept.
  void staleLockIsCleared() {
    Put(SettingsFile() + QStringLiteral(".lock"), {});
    const TimedStart start;
    QVERIFY2(start.milliseconds < StartMilliseconds, qPrintable(QString::number(start.milliseconds)));
    QTest::keyClick(start.form->form.get(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(ReadSettings().value(QStringLiteral("Ansicht/Zeitlupe")), QStringLiteral("true"));
    QVERIFY(!QFileInfo::exists(SettingsFile() + QStringLiteral(".lock")));
  }

  // A FIFO answers a read only when somebody writes to it: it is neither read nor replaced.
  void fifoIsLeftAlone() {
    QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
    QCOMPARE(mkfifo(QFile::encodeName(SettingsFile()).constData(), 0600), 0);
    const TimedStart start;
    QVERIFY2(start.milliseconds < StartMilliseconds, qPrintable(QString::number(start.milliseconds)));
    TForm1& form = **start.form;
    QCOMPARE(form.Zoom().ShownPercent(), 100);
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(QToolTip::isVisible());
    QToolTip::hideText();
    struct stat status = {};
    QCOMPARE(stat(QFile::encodeName(SettingsFile()).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
  }

  // Only the values this program writes count; anything else is the default.
  void oddValuesAreTheDefaults_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("slowMotion");
    const auto flags = [](const char* value) {
      return QByteArray("[Ansicht]\nVollbild=") + value + "\nZeitlupe=" + value + '\n';
    };
    QTest::newRow("nan") << flags("nan") << 100 << false << false;
    QTest::newRow("-1") << flags("-1") << 100 << false << false;
    QTest::newRow("vielleicht") << flags("vielleicht") << 100 << false << false;
    QTest::newRow("ja") << flags("ja") << 100 << false << false;
    QTest::newRow("1") << flags("1") << 100 << false << false;
    QTest::newRow("true, as Qt writes it") << flags("true") << 100 << true << true;
    QTest::newRow("a zoom that wraps at 2³²")
        << QByteArray("[Ansicht]\nZoom=4294967446\n") << 100 << false << false;
    QTest::newRow("a zoom between the steps") << QByteArray("[Ansicht]\nZoom=175\n") << 100 << false << false;
    QTest::newRow("a zoom with a fraction") << QByteArray("[Ansicht]\nZoom=125.0\n") << 100 << false << false;
    QTest::newRow("a step") << QByteArray("[Ansicht]\nZoom=125\n") << 125 << false << false;
  }

  void oddValuesAreTheDefaults() {
    QFETCH(QByteArray, file);
    QFETCH(int, zoom);
    QFETCH(bool, fullScreen);
    QFETCH(bool, slowMotion);
    Put(SettingsFile(), file);
    StartedForm form;
    QTRY_COMPARE(form->isFullScreen(), fullScreen);
    if (!fullScreen) QCOMPARE(form->Zoom().ShownPercent(), zoom);
    QCOMPARE(SlowMotionOn(*form), slowMotion);
  }

  // The user's choice stays in the file when a smaller screen starts the window smaller, and the
  // settings the program does not know stay as they were.
  void choiceOutlivesASmallerScreen() {
    Put(SettingsFile(), "[Ansicht]\nZoom=300\n\n[Andere]\nWert=1\n");
    {
      StartedForm form;
      QVERIFY(form->Zoom().ShownPercent() < 300);
      QTest::keyClick(form.form.get(), Qt::Key_L, Qt::ControlModifier);
    }
    const QHash<QString, QString> kept = ReadSettings();
    QCOMPARE(kept.value(QStringLiteral("Ansicht/Zoom")), QStringLiteral("300"));
    QCOMPARE(kept.value(QStringLiteral("Ansicht/Zeitlupe")), QStringLiteral("true"));
    QCOMPARE(kept.value(QStringLiteral("Andere/Wert")), QStringLiteral("1"));
  }
};

PULSAR_WIDGET_TEST_MAIN(SettingsTest)
#include "settings_test.moc"
