// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving the chart: its picture as PNG, BMP or JPEG, and the measurements behind it as CSV. Saving
// writes a whole file or none; a failure is shown in a German message box with its reason and
// path, and nothing else changes.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "view/velocitychart.h"

class QWidget;

class ChartExport : public QObject {
  Q_OBJECT

 public:
  // `dialogParent` owns the file dialogs and message boxes; `decimalSeparator` is the user's, as
  // the readouts show it.
  ChartExport(const VelocityChart& chart, QWidget& dialogParent,
              std::function<std::string()> decimalSeparator);

  // Ask for a file in a German dialog, then save. In the browser the file goes to the browser's
  // downloads (or its file picker) under its German name, the chart as PNG.
  void SaveChartAs();
  void SaveMeasurementsAs();

  // Return whether the file was written; on failure the user has been told why.
  // The chart's format is the one the name's suffix names, the measurements' name ends in .csv;
  // another suffix is refused.
  bool SaveChart(const QString& path);
  bool SaveMeasurements(const QString& path);

 signals:
  void ChartSaved();
  void MeasurementsSaved();

 private:
  // A name without a suffix gets the suffix of the chosen filter.
  QString AskForFile(const QString& title, const QString& name, const QStringList& filters);
  // Shows `failure`, `path` and `reason` unless the reason is empty; returns whether it was.
  bool Told(const QString& failure, const QString& path, const QString& reason) const;

  const VelocityChart& chart_;
  QWidget& dialogParent_;
  std::function<std::string()> decimalSeparator_;
  QString folder_;  // where the last file was saved
};
