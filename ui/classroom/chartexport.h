// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving the chart: its picture as PNG, BMP or JPEG, the chart drawn anew with numbered axes and a
// legend as a 300-dpi PNG or a PDF, and the measurements behind it as CSV. Saving writes a whole
// file or none; a failure is shown in a German message box with its reason and path, and nothing
// else changes. The file dialogs open in the folder a file was last saved in, kept for the next
// start in `remembered` when there is one.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "view/velocitychart.h"

class QWidget;
class RememberedChoices;
struct SimulationState;

class ChartExport : public QObject {
  Q_OBJECT

 public:
  // `dialogParent` owns the file dialogs and message boxes; `decimalSeparator` is the user's, as
  // the readouts show it; `state` gives the chart's scale.
  ChartExport(const VelocityChart& chart, const SimulationState& state, QWidget& dialogParent,
              std::function<std::string()> decimalSeparator, RememberedChoices* remembered = nullptr);

  // Ask for a file in a German dialog, then save. In the browser the file goes to the browser's
  // downloads (or its file picker) under its German name, the chart as PNG.
  void SaveChartAs();
  void SaveChartWithAxesAs();
  void SaveMeasurementsAs();

  // Return whether the file was written; on failure the user has been told why.
  // The chart's format is the one the name's suffix names, the chart with axes' .png or .pdf, the
  // measurements' name ends in .csv; another suffix is refused.
  bool SaveChart(const QString& path);
  bool SaveChartWithAxes(const QString& path);
  bool SaveMeasurements(const QString& path);

 signals:
  void ChartSaved();
  void ChartWithAxesSaved();
  void MeasurementsSaved();

 private:
  // A name without a suffix gets the suffix of the chosen filter. The dialog opens in the folder
  // last saved in, else in `firstFolder`.
  QString AskForFile(const QString& title, const QString& name, const QStringList& filters,
                     const QString& firstFolder);
  // Shows `failure`, `path` and `reason` unless the reason is empty; returns whether it was.
  bool Told(const QString& failure, const QString& path, const QString& reason) const;
  void Saved(const QString& path);

  const VelocityChart& chart_;
  const SimulationState& state_;
  QWidget& dialogParent_;
  std::function<std::string()> decimalSeparator_;
  RememberedChoices* const remembered_;
  QString folder_;  // where the last file was saved
};
