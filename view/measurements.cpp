// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/measurements.h"

#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>

#include "sim/orbit.h"
#include "sim/readouts.h"
#include "sim/realunits.h"
#include "view/chart.h"

namespace {

// The pixels a segment between two chart points may blend: its bounding box and one more pixel
// along the minor axis, where the second pixel of each step lies.
bool SegmentTouchesChart(ChartPoint from, ChartPoint to) {
  const int left = std::min(from.column, to.column), right = std::max(from.column, to.column);
  const int top = std::min(from.row, to.row), bottom = std::max(from.row, to.row);
  const bool steep = right - left < bottom - top;
  const int lastColumn = steep ? right + 1 : right, lastRow = steep ? bottom : bottom + 1;
  return lastColumn >= 0 && left < ChartWidth && lastRow >= 0 && top < ChartHeight;
}

QString Number(double value, int decimals, QChar decimalSign) {
  QString text = QString::number(value, 'f', decimals);
  if (decimalSign != u'.') text.replace(u'.', decimalSign);
  return text;
}

}  // namespace

void MeasurementLog::Record(const SimulationState& state) {
  const ChartPoint to = ChartPointOf(state, state.ChartTime, state.RadialVelocity);
  if (!SegmentTouchesChart({state.ChartPrevX, state.ChartPrevY}, to)) return;
  rows_.push_back({state.StartCount, state.ChartPenColor, std::llround(state.ChartTime / PiOver200),
                   static_cast<double>(state.ChartTime), state.RadialVelocity, to.column, to.row,
                   InclinationDegrees(state), state.Eccentricity, PeriastronDegrees(state)});
}

QByteArray MeasurementsCsv(const std::deque<Measurement>& rows, const std::string& decimalSeparator) {
  const bool decimalComma = decimalSeparator == ",";
  const QChar separator = decimalComma ? u';' : u',';
  const QChar decimalSign = decimalComma ? u',' : u'.';
  const auto line = [separator](std::initializer_list<QString> fields) {
    QString text;
    for (const QString& field : fields) {
      if (!text.isEmpty()) text += separator;
      text += field;
    }
    return text + QStringLiteral("\r\n");
  };
  // No header holds a "," or a ";": each is a field separator in one of the two formats.
  QString text =
      line({QStringLiteral("Lauf"), QStringLiteral("Farbe"), QStringLiteral("Takt im Lauf"),
            QStringLiteral("Zeit im Modell (π/200 je Takt)"), QStringLiteral("Zeit seit Start des Laufs (h)"),
            QStringLiteral("Radialgeschwindigkeit in Modelleinheiten (positiv vom Beobachter weg)"),
            QStringLiteral("Geschwindigkeit in Richtung des Beobachters in km/s (positiv zum Beobachter)"),
            QStringLiteral("Inklination (Grad)"), QStringLiteral("Exzentrizität"),
            QStringLiteral("Periastronwinkel (Grad)"), QStringLiteral("Spalte"), QStringLiteral("Zeile")});
  for (const Measurement& row : rows)
    text += line({QString::number(row.run),
                  row.colour == TraceBlue ? QStringLiteral("blau") : QStringLiteral("schwarz"),
                  QString::number(row.tick), Number(row.chartTime, 6, decimalSign),
                  Number(static_cast<double>(HoursSinceStart(row.chartTime)), 4, decimalSign),
                  Number(row.velocity, 6, decimalSign),
                  Number(KilometresPerSecondTowardsObserver(row.velocity), 3, decimalSign),
                  QString::number(row.inclination),
                  QString::fromStdString(EccentricityText(row.eccentricity, decimalComma ? "," : ".")),
                  QString::number(row.periastron), QString::number(row.column), QString::number(row.row)});
  return text.toUtf8();
}
