// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement log behind the chart: which ticks it keeps, and their CSV text in both
// number formats.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "sim/orbit.h"
#include "sim/realunits.h"
#include "view/measurements.h"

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

// The text after the byte-order mark, which a spreadsheet on Windows needs to read UTF-8.
QStringList Lines(const QByteArray& csv) {
  EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
  QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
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

// At inclination 90° the sharp minimum leaves the picture at its bottom and comes back: every tick
// of the chart's width has its row all the same, the lowest near −445 km/s, as the model has it.
TEST(MeasurementLog, KeepsTheTicksAboveAndBelowThePicture) {
  Lesson lesson;
  SetInclinationDegrees(lesson.state, 90);
  lesson.Start();
  lesson.Ticks(700);
  const auto& rows = lesson.log.Rows();
  ASSERT_EQ(rows.size(), 652u);
  int below = 0;
  double lowest = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].tick, static_cast<std::int64_t>(i) + 1);
    below += rows[i].row >= 408;
    lowest = std::min(lowest, KilometresPerSecondTowardsObserver(rows[i].velocity));
    if (i > 0) {
      EXPECT_EQ(rows[i].from, (ChartPoint{rows[i - 1].column, rows[i - 1].row}));
    }
  }
  EXPECT_GT(below, 10);
  EXPECT_NEAR(lowest, -444.9, 1.0);
}

// A long lesson without clearing: 320 runs of the chart's width, none of their rows dropped.
TEST(MeasurementLog, KeepsEveryRowOfALongLesson) {
  Lesson lesson;
  for (int run = 0; run < 320; ++run) {
    lesson.Start();
    lesson.Ticks(660);
  }
  ASSERT_EQ(lesson.log.Rows().size(), 320u * 652u);
  EXPECT_EQ(lesson.log.Rows().front().run, 1);
  EXPECT_EQ(lesson.log.Rows().back().run, 320);
}

const QString GermanHeader = QStringLiteral(
    "Lauf;Zeit seit Start des Laufs (h);Geschwindigkeit zum Beobachter (km/s);"
    "Inklinationswinkel (Grad);Exzentrizität;Periastronwinkel (Grad);Farbe der Kurve;"
    "Modell: Takt seit Start des Laufs;Modell: Zeit (π/200 je Takt);"
    "Modell: Geschwindigkeit zum Beobachter (Modelleinheiten);"
    "Diagramm: Pixelspalte;Diagramm: Pixelzeile (im Bild 0 bis 407)");

// Two runs with different orbits: the start-up one, then inclination −30°, e = 0.4 and the
// periastron readout at 270°.
Lesson TwoRuns() {
  Lesson lesson;
  lesson.Start();
  lesson.Ticks(3);
  SetInclinationDegrees(lesson.state, -30);
  SetEccentricityPercent(lesson.state, 40);
  SetPeriastronDegrees(lesson.state, 90);
  lesson.Start();
  lesson.Ticks(2);
  return lesson;
}

TEST(MeasurementsCsv, TwoRunsWithTheirOrbits) {
  const Lesson lesson = TwoRuns();
  const QStringList german = Lines(MeasurementsCsv(lesson.log.Rows(), ","));
  ASSERT_EQ(german.size(), 6);
  EXPECT_EQ(german[0], GermanHeader);

  // Run and hours (one tick is 7.7519 h / 250), the velocity, the orbit as the readouts show it;
  // then the colour, the tick, the model time (π/200 per tick), the model's velocity, and the
  // column: 27 + nearest(45 · t), about 0.71 columns a tick.
  const char* const starts[] = {"1;0,0310;", "1;0,0620;", "1;0,0930;", "2;0,0310;", "2;0,0620;"};
  const char* const orbits[] = {";45;0,62;179;schwarz;1;0,015708;", ";45;0,62;179;schwarz;2;0,031416;",
                                ";45;0,62;179;schwarz;3;0,047124;", ";-30;0,4;270;blau;1;0,015708;",
                                ";-30;0,4;270;blau;2;0,031416;"};
  const int columns[] = {28, 28, 29, 28, 28};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const QString& text = german[i + 1];
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(starts[i]))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(orbits[i]))) << text.toStdString();
    const Measurement& row = lesson.log.Rows()[i];
    EXPECT_TRUE(text.endsWith(QStringLiteral(";%1;%2").arg(row.column).arg(row.row))) << text.toStdString();
    EXPECT_EQ(row.column, columns[i]);
  }
}

// A spreadsheet reads the velocity in the chart's sense: above the time axis is towards the
// observer, in km/s and in the model's own units alike.
TEST(MeasurementsCsv, VelocityInKilometresPerSecondTowardsTheObserver) {
  Lesson lesson;
  lesson.Start();
  lesson.Ticks(300);
  const QStringList lines = Lines(MeasurementsCsv(lesson.log.Rows(), ","));
  ASSERT_EQ(lines.size(), 301);
  const auto number = [](const QString& field) { return QString(field).replace(u',', u'.').toDouble(); };
  int above = 0, below = 0;
  for (int i = 0; i < 300; ++i) {
    const QStringList fields = lines[i + 1].split(u';');
    const double real = number(fields[2]), model = number(fields[9]);
    const int row = fields[11].toInt();
    EXPECT_NEAR(real, 2.155005 * model, 0.001) << i;
    if (row != 202) {
      EXPECT_EQ(real > 0, row < 202) << i;
    }
    above += row < 202;
    below += row > 202;
    if (i == 0) {  // the first tick of the start-up run, worked out by hand
      EXPECT_NEAR(model, 34.2508, 5e-5);
      EXPECT_NEAR(real, 73.8106, 0.0006);
    }
  }
  EXPECT_GT(above, 50);
  EXPECT_GT(below, 50);
}

// Only "," gives the German format; every other separator the point format, with the same
// numbers. No header may hold the field separator.
TEST(MeasurementsCsv, TheUsersSeparatorChoosesTheFormat) {
  const Lesson lesson = TwoRuns();
  const QStringList german = Lines(MeasurementsCsv(lesson.log.Rows(), ","));
  for (const char* separator : {".", "\u066B", ""}) {
    SCOPED_TRACE(separator);
    const QStringList point = Lines(MeasurementsCsv(lesson.log.Rows(), separator));
    ASSERT_EQ(point.size(), german.size());
    EXPECT_EQ(point[0], QString(GermanHeader).replace(u';', u','));
    for (qsizetype i = 1; i < point.size(); ++i) {
      QString converted = point[i];
      converted.replace(u',', u';').replace(u'.', u',');
      EXPECT_EQ(german[i], converted);
    }
    for (const QString& line : point) EXPECT_EQ(line.count(u','), 11) << line.toStdString();
  }
  for (const QString& line : german) EXPECT_EQ(line.count(u';'), 11) << line.toStdString();
}

}  // namespace
