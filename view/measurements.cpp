// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/measurements.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sim/readouts.h"
#include "sim/realunits.h"
#include "view/chart.h"

namespace {

// Whether the segment between two chart points may blend a pixel of the picture's columns: its
// columns, and one more for a steep one, where the second pixel of each step lies.
bool SegmentInChartColumns(ChartPoint from, ChartPoint to) {
  // 64 bits: a saturated point lies 2³² pixels from the other end.
  const long long left = std::min(from.column, to.column), right = std::max(from.column, to.column);
  const bool steep = right - left < std::llabs(static_cast<long long>(to.row) - from.row);
  return (steep ? right + 1 : right) >= 0 && left < ChartWidth;
}

QString Number(double value, int decimals, QChar decimalSign) {
  QString text = QString::number(value, 'f', decimals);
  // A value that rounds to zero is written without a sign.
  if (text.startsWith(u'-') && !text.contains(QRegularExpression(QStringLiteral("[1-9]")))) text.remove(0, 1);
  if (decimalSign != u'.') text.replace(u'.', decimalSign);
  return text;
}

}  // namespace

void MeasurementLog::Record(const SimulationState& state) {
  const ChartPoint from{state.ChartPrevX, state.ChartPrevY};
  const ChartPoint to = ChartPointOf(state, state.ChartTime, state.RadialVelocity);
  if (!SegmentInChartColumns(from, to)) return;
  rows_.push_back({state.StartCount, state.ChartPenColor, std::llround(state.ChartTime / PiOver200),
                   static_cast<double>(state.ChartTime), state.RadialVelocity, to.column, to.row, from,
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
  QString text = line(
      {QStringLiteral("Lauf"), QStringLiteral("Zeit seit Start des Laufs (h)"),
       QStringLiteral("Geschwindigkeit zum Beobachter (km/s)"), QStringLiteral("Inklinationswinkel (Grad)"),
       QStringLiteral("Exzentrizität"), QStringLiteral("Periastronwinkel (Grad)"),
       QStringLiteral("Farbe der Kurve"), QStringLiteral("Modell: Takt seit Start des Laufs"),
       QStringLiteral("Modell: Zeit (π/200 je Takt)"),
       QStringLiteral("Modell: Geschwindigkeit zum Beobachter (Modelleinheiten)"),
       QStringLiteral("Diagramm: Pixelspalte"), QStringLiteral("Diagramm: Pixelzeile (im Bild 0 bis 407)")});
  for (const Measurement& row : rows)
    text +=
        line({QString::number(row.run),
              Number(static_cast<double>(HoursSinceStart(row.chartTime)), 4, decimalSign),
              Number(KilometresPerSecondTowardsObserver(row.velocity), 3, decimalSign),
              QString::number(row.inclination),
              QString::fromStdString(EccentricityText(row.eccentricity, decimalComma ? "," : ".")),
              QString::number(row.periastron),
              row.colour == TraceBlue ? QStringLiteral("blau") : QStringLiteral("schwarz"),
              QString::number(row.tick), Number(row.chartTime, 6, decimalSign),
              Number(-row.velocity, 6, decimalSign), QString::number(row.column), QString::number(row.row)});
  return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}
