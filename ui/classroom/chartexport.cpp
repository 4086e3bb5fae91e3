// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/chartexport.h"

#include <QDir>
#include <utility>

#include "ui/classroom/filesaving.h"

ChartExport::ChartExport(const VelocityChart& chart, QWidget& dialogParent,
                         std::function<std::string()> decimalSeparator)
    : chart_(chart), dialogParent_(dialogParent), decimalSeparator_(std::move(decimalSeparator)) {}

bool ChartExport::SaveChart(const QString& path) {
  if (!Told(QStringLiteral("Das Diagramm konnte nicht gespeichert werden."), path,
            WritePictureFile(path, chart_.Picture())))
    return false;
  emit ChartSaved();
  return true;
}

bool ChartExport::SaveMeasurements(const QString& path) {
  if (!Told(QStringLiteral("Die Messwerte konnten nicht gespeichert werden."), path,
            WriteCsvFile(path, MeasurementsCsv(chart_.Measurements().Rows(), decimalSeparator_()))))
    return false;
  emit MeasurementsSaved();
  return true;
}

bool ChartExport::Told(const QString& failure, const QString& path, const QString& reason) const {
  return ToldWriteFailure(dialogParent_, QStringLiteral("Speichern fehlgeschlagen"), failure, path, reason);
}
