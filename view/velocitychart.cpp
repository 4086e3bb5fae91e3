// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/velocitychart.h"

#include <algorithm>
#include <cmath>

#include "sim/realunits.h"
#include "view/chart.h"

namespace {

// Every colour other than TraceBlue is called black, so a further trace colour would need its own
// case here.
QString ColourNoun(Colour colour) {
  return colour == TraceBlue ? QStringLiteral("Blau") : QStringLiteral("Schwarz");
}

}  // namespace

VelocityChart::VelocityChart() : picture_(LoadChartPicture()) {}

std::size_t VelocityChart::LastRunStart() const {
  const auto& rows = measurements_.Rows();
  // Counts back from the end while the run number stays that of the last row: runs 1, 1, 2, 2, 2
  // give 2. With no rows the test of first fails before back() is reached, and the result is 0,
  // which is also the count.
  std::size_t first = rows.size();
  while (first > 0 && rows[first - 1].run == rows.back().run) --first;
  return first;
}

void VelocityChart::SaveChartBackground(SimulationState& state) const {
  ::SaveChartBackground(state, picture_);
}

void VelocityChart::RestoreChart(const SimulationState& state) {
  ::RestoreChart(state, picture_);
  // Assigned, not united: the whole picture covers whatever was still waiting to be shown.
  changed_ = picture_.rect();
  measurements_.Clear();
}

QRect VelocityChart::PlotVelocitySegment(const SimulationState& state) {
  const QRect written = ::PlotVelocitySegment(state, picture_);
  // The union is one bounding rectangle, so several segments between two TakeChanged calls are
  // handed on together with the pixels between them.
  changed_ |= written;
  measurements_.Record(state);
  return written;
}

void VelocityChart::CopyChartToClipboard() const { ::CopyChartToClipboard(picture_); }

QRect VelocityChart::TakeChanged() { return std::exchange(changed_, QRect()); }

QString VelocityChart::Description(int runsStarted) const {
  const auto& rows = measurements_.Rows();
  if (rows.empty())
    return runsStarted == 0 ? QStringLiteral("Noch kein Lauf, das Diagramm ist leer.")
                            : QStringLiteral("Das Diagramm ist leer.");
  const int lastRun = rows.back().run;
  // Both start at 0, so a run that has moved only one way reports 0 km/s for the other. Speeds of
  // 120 and -80 give towards 120 and away 80.
  double towards = 0, away = 0;  // km/s, the extremes of the last run
  for (std::size_t row = LastRunStart(); row < rows.size(); ++row) {
    const double velocity = KilometresPerSecondTowardsObserver(rows[row].velocity);
    towards = std::max(towards, velocity);
    away = std::max(away, -velocity);
  }
  const QString runs =
      lastRun == rows.front().run
          ? QStringLiteral("Eine Kurve, Lauf %1 in %2.").arg(lastRun).arg(ColourNoun(rows.back().colour))
          : QStringLiteral("Kurven der Läufe %1 bis %2, die letzte in %3.")
                .arg(rows.front().run)
                .arg(lastRun)
                .arg(ColourNoun(rows.back().colour));
  return runs + QStringLiteral(
                    " Im letzten Lauf bisher höchstens %1 km/s zum Beobachter und %2 km/s vom "
                    "Beobachter weg.")
                    .arg(std::lround(towards))
                    .arg(std::lround(away));
}
