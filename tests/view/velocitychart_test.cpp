// SPDX-License-Identifier: GPL-3.0-or-later
// The chart as one thing: the picture and its measurements go together, the changed pixels are
// handed over once, and its words for screen readers follow the runs drawn.

#include <gtest/gtest.h>

#include <QString>

#include "sim/orbit.h"
#include "tests/support/startrun.h"
#include "view/chart.h"
#include "view/velocitychart.h"

namespace {

class ChartLesson : public testing::Test {
 protected:
  void SetUp() override {
    InitSimulation(state, 62, -1);
    SetInclinationDegrees(state, 45);
    chart.SaveChartBackground(state);
  }

  void Run(int ticks) {
    StartRun(state);
    for (int tick = 0; tick < ticks; ++tick) {
      OrbitTick(state);
      chart.PlotVelocitySegment(state);
    }
  }

  SimulationState state;
  VelocityChart chart;
};

TEST_F(ChartLesson, MeasurementsGoWithTheCurves) {
  const QImage startUp = chart.Picture().copy();
  Run(100);
  EXPECT_EQ(chart.Measurements().Rows().size(), 100u);
  EXPECT_NE(chart.Picture(), startUp);
  chart.RestoreChart(state);
  EXPECT_TRUE(chart.Measurements().Rows().empty());
  EXPECT_EQ(chart.Picture(), startUp);
}

TEST_F(ChartLesson, HandsOverTheChangedPixelsOnce) {
  EXPECT_TRUE(chart.TakeChanged().isEmpty());
  StartRun(state);
  OrbitTick(state);
  const QRect first = chart.PlotVelocitySegment(state);
  OrbitTick(state);
  const QRect second = chart.PlotVelocitySegment(state);
  EXPECT_EQ(chart.TakeChanged(), first | second);
  EXPECT_TRUE(chart.TakeChanged().isEmpty());
  chart.RestoreChart(state);
  EXPECT_EQ(chart.TakeChanged(), QRect(0, 0, ChartWidth, ChartHeight));
}

TEST_F(ChartLesson, LastRunStartsWhereItsRowsBegin) {
  EXPECT_EQ(chart.LastRunStart(), 0u);
  Run(30);
  EXPECT_EQ(chart.LastRunStart(), 0u);
  Run(20);
  EXPECT_EQ(chart.LastRunStart(), 30u);
  EXPECT_EQ(chart.Measurements().Rows()[chart.LastRunStart()].run, 2);
}

TEST_F(ChartLesson, DescribesTheRunsDrawn) {
  EXPECT_EQ(chart.Description(state.StartCount), QStringLiteral("Noch kein Lauf, das Diagramm ist leer."));
  // A whole orbit at the start-up settings: from apastron, where the pulsar comes towards the
  // observer at 74 km/s, through periastron, where it rushes away.
  Run(560);
  EXPECT_EQ(chart.Description(state.StartCount),
            QStringLiteral("Eine Kurve, Lauf 1 in Schwarz. Im letzten Lauf bisher höchstens 74 km/s zum "
                           "Beobachter und 315 km/s vom Beobachter weg."));
  // Only the last run's extremes count: five ticks after apastron.
  Run(5);
  EXPECT_EQ(
      chart.Description(state.StartCount),
      QStringLiteral("Kurven der Läufe 1 bis 2, die letzte in Blau. Im letzten Lauf bisher höchstens 74 km/s "
                     "zum Beobachter und 0 km/s vom Beobachter weg."));
  chart.RestoreChart(state);
  EXPECT_EQ(chart.Description(state.StartCount), QStringLiteral("Das Diagramm ist leer."));
}

}  // namespace
