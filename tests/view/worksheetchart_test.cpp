// SPDX-License-Identifier: GPL-3.0-or-later
// The chart drawn anew for paper: its legend's words, its resolution, and its curves as lines
// through the same points as on the screen, upward towards the observer.

#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/orbit.h"
#include "sim/realunits.h"
#include "tests/support/startrun.h"
#include "tests/support/widgettestmain.h"
#include "view/chart.h"
#include "view/velocitychart.h"
#include "view/worksheetchart.h"

namespace {

struct Lesson {
  SimulationState state;
  VelocityChart chart;

  Lesson() {
    InitSimulation(state, 62, -1);
    SetInclinationDegrees(state, 45);
    chart.SaveChartBackground(state);
  }

  void Ticks(int count) {
    for (int tick = 0; tick < count; ++tick) {
      OrbitTick(state);
      chart.PlotVelocitySegment(state);
    }
  }
};

const WorksheetChartWords Words{QStringLiteral("Radialgeschwindigkeit"), QDate(2027, 1, 1), ","};

bool IsBlue(QRgb pixel) { return qBlue(pixel) - qRed(pixel) > 100 && qBlue(pixel) - qGreen(pixel) > 100; }

}  // namespace

class WorksheetChartTest : public QObject {
  Q_OBJECT

 private slots:
  // One row per run; a setting changed during a run shows its values in turn.
  void legendHasOneRowPerRun() {
    Lesson lesson;
    StartRun(lesson.state);
    lesson.Ticks(100);
    SetPeriastronDegrees(lesson.state, -160);  // the readout's 20°
    lesson.Ticks(100);
    StartRun(lesson.state);
    lesson.Ticks(10);
    for (const int degrees : {0, 10, 20, 30}) {
      SetInclinationDegrees(lesson.state, degrees);
      lesson.Ticks(2);
    }
    const QStringList legend = RunLegend(lesson.chart.Measurements().Rows(), ",");
    const QStringList expected = {
        QStringLiteral("Lauf 1 (schwarz): Inklinationswinkel 45° · Exzentrizität 0,62 · Periastronwinkel "
                       "179° → 20°"),
        QStringLiteral("Lauf 2 (blau): Inklinationswinkel 45° → … → 30° · Exzentrizität 0,62 · "
                       "Periastronwinkel 20°")};
    QCOMPARE(legend, expected);
    QCOMPARE(RunLegend({}, ","), QStringList());
  }

  // The worksheet's answers at the start-up settings, worked out from the model's relations (the
  // information page's), agree with what the curve shows within the reading accuracy of the printed
  // chart, a tenth of an hour and a few km/s: P = 7.75 h, v1 = 73.8 and v2 = 314.6 km/s, K = 194.2
  // km/s, e = 0.62.
  void worksheetAnswersAgreeWithTheCurve() {
    Lesson lesson;
    StartRun(lesson.state);
    lesson.Ticks(652);
    const auto& rows = lesson.chart.Measurements().Rows();
    const double cosOmega = std::cos(179 * static_cast<double>(Pi) / 180);  // the readout's angle
    const double e = 0.62, amplitude = 100 * std::sin(static_cast<double>(Pi) / 4) / std::sqrt(1 - e * e) *
                                       KilometresPerSecondPerModelUnit();
    const double towards = amplitude * (1 + e * cosOmega), away = amplitude * (1 - e * cosOmega);
    QVERIFY(std::abs(amplitude - 194.2) < 0.1);
    QVERIFY(std::abs(towards - 73.8) < 0.1 && std::abs(away - 314.6) < 0.1);

    // What the curve shows: its highest and lowest points, and the times of its lowest ones.
    double highest = -1e9, lowest = 1e9;
    std::vector<double> lowTimes;
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
      const double v = KilometresPerSecondTowardsObserver(rows[i].velocity);
      highest = std::max(highest, v);
      lowest = std::min(lowest, v);
      if (v < KilometresPerSecondTowardsObserver(rows[i - 1].velocity) &&
          v <= KilometresPerSecondTowardsObserver(rows[i + 1].velocity))
        lowTimes.push_back(static_cast<double>(HoursSinceStart(rows[i].chartTime)));
    }
    QCOMPARE(lowTimes.size(), std::size_t{3});
    const double period = (lowTimes[2] - lowTimes[0]) / 2;
    QVERIFY2(std::abs(period - 7.75) < 0.1, qPrintable(QString::number(period)));
    QVERIFY2(std::abs(highest - towards) < 2, qPrintable(QString::number(highest)));
    QVERIFY2(std::abs(-lowest - away) < 2, qPrintable(QString::number(lowest)));
    // The pupil's sums with the values read.
    const double readK = (highest - lowest) / 2, readE = (highest + lowest) / ((highest - lowest) * cosOmega);
    QVERIFY2(std::abs(readK - amplitude) < 2, qPrintable(QString::number(readK)));
    QVERIFY2(std::abs(readE - e) < 0.01, qPrintable(QString::number(readE)));
  }

  // A pupil reads it off paper: 17 cm at 300 dpi. The blue curve reaches as high, as low and as far
  // as its points lie on the screen's chart, cut off at the picture's bottom edge as there; above
  // the time axis is towards the observer.
  void curvesGoThroughTheScreensPoints() {
    Lesson lesson;
    StartRun(lesson.state);
    lesson.Ticks(1);
    SetInclinationDegrees(lesson.state, 90);  // the minimum leaves the picture at its bottom
    StartRun(lesson.state);
    lesson.Ticks(700);
    const auto& rows = lesson.chart.Measurements().Rows();
    const QImage picture = WorksheetChartPicture(lesson.state, rows, Words);
    QCOMPARE(picture.width(), 2008);
    QCOMPARE(picture.dotsPerMeterX(), 11811);
    QCOMPARE(picture.height(), static_cast<int>(std::ceil(WorksheetChartHeight(2008, rows))));

    const QRectF plot = WorksheetChartPlot(QRectF(0, 0, picture.width(), picture.height()), rows);
    int top = picture.height(), bottom = 0, right = 0;
    for (int y = static_cast<int>(plot.top()); y < static_cast<int>(plot.bottom()); ++y)
      for (int x = static_cast<int>(plot.left()); x < static_cast<int>(plot.right()); ++x)
        if (IsBlue(picture.pixel(x, y))) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          right = std::max(right, x);
        }
    int highestRow = ChartHeight;
    for (const Measurement& row : rows)
      if (row.run == 2) highestRow = std::min(highestRow, row.row);
    const double rowHeight = plot.height() / ChartHeight;
    const double columnWidth = plot.width() / (ChartWidth - 0.5 - 27);
    // Within the line's half width and a pixel.
    QVERIFY2(std::abs(top - (plot.top() + (highestRow + 0.5) * rowHeight)) < 4,
             qPrintable(QString::number(top)));
    QVERIFY2(bottom >= static_cast<int>(plot.bottom()) - 2, qPrintable(QString::number(bottom)));
    QVERIFY2(std::abs(right - plot.right()) < 4 + columnWidth, qPrintable(QString::number(right)));
    QVERIFY(highestRow < ChartOriginRow);  // towards the observer on the screen too
  }
};

PULSAR_WIDGET_TEST_MAIN(WorksheetChartTest)
#include "worksheetchart_test.moc"
