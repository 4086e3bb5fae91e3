// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement log behind the chart: which ticks it keeps, and their CSV text in both
// number formats.

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QStringList>

#include "measurements.h"
#include "orbit.h"

namespace {

struct Lesson {
  SimulationState state;
  MeasurementLog log;

  Lesson() {
    InitSimulation(state, 62, -1);
    SetInclinationDegrees(state, 45);
  }

  // What "Start" does to the chart values.
  void Start() {
    ++state.StartCount;
    state.ChartPenColor = state.StartCount % 2 != 0 ? TraceBlack : TraceBlue;
    state.ChartTime = 0;
    state.TrueAnomaly = static_cast<double>(Pi);
  }

  void Ticks(int count) {
    for (int tick = 0; tick < count; ++tick) {
      OrbitTick(state);
      log.Record(state);
    }
  }
};

QStringList Lines(const QByteArray& csv) {
  QStringList lines = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.takeLast(), QString());  // every line ends with CRLF
  return lines;
}

TEST(MeasurementLog, KeepsOnlyTicksThatDrawOnThePicture) {
  Lesson lesson;
  lesson.Start();
  lesson.Ticks(700);
  // The 652nd tick's point lies right of column 487, its segment still blends column 487;
  // from the 653rd on nothing lands on the picture.
  ASSERT_EQ(lesson.log.Rows().size(), 652u);
  EXPECT_EQ(lesson.log.Rows().back().tick, 652);
  EXPECT_EQ(lesson.log.Rows().back().column, 488);
  EXPECT_EQ(lesson.log.Rows()[650].column, 487);
}

TEST(MeasurementLog, StaysBounded) {
  Lesson lesson;
  lesson.Start();
  for (std::size_t i = 0; i < MeasurementLog::Capacity + 3; ++i) {
    lesson.state.StartCount = static_cast<std::int32_t>(i);
    lesson.log.Record(lesson.state);
  }
  ASSERT_EQ(lesson.log.Rows().size(), MeasurementLog::Capacity);
  EXPECT_EQ(lesson.log.Rows().front().run, 3);  // the oldest went first
}

TEST(MeasurementsCsv, TwoRunsInBothNumberFormats) {
  Lesson lesson;
  lesson.Start();
  lesson.Ticks(3);
  lesson.Start();
  lesson.Ticks(2);

  const QStringList german =
      Lines(MeasurementsCsv(lesson.log.Rows(), QLocale(QLocale::German, QLocale::Germany)));
  const QStringList point = Lines(MeasurementsCsv(lesson.log.Rows(), QLocale::c()));
  ASSERT_EQ(german.size(), 6);
  EXPECT_EQ(german[0],
            QStringLiteral("Lauf;Farbe;Takt im Lauf;Diagrammzeit;Radialgeschwindigkeit;Spalte;Zeile"));
  EXPECT_EQ(point[0],
            QStringLiteral("Lauf,Farbe,Takt im Lauf,Diagrammzeit,Radialgeschwindigkeit,Spalte,Zeile"));

  // Run, colour, tick, time: one tick is π/200 and 45·π/200 ≈ 0.71 columns.
  const char* const starts[] = {"1;schwarz;1;0,015708;", "1;schwarz;2;0,031416;", "1;schwarz;3;0,047124;",
                                "2;blau;1;0,015708;", "2;blau;2;0,031416;"};
  const int columns[] = {28, 28, 29, 28, 28};  // 27 + nearest(45 · t)
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(german[i + 1].startsWith(QString::fromUtf8(starts[i]))) << german[i + 1].toStdString();
    const Measurement& row = lesson.log.Rows()[i];
    EXPECT_TRUE(german[i + 1].endsWith(QStringLiteral(";%1;%2").arg(row.column).arg(row.row)));
    EXPECT_EQ(row.column, columns[i]);
    // The same numbers, only the separator and the decimal sign differ.
    QString converted = point[i + 1];
    converted.replace(u',', u';').replace(u'.', u',');
    EXPECT_EQ(german[i + 1], converted);
  }
}

}  // namespace
