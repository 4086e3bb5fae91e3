// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart's menu (right click on the chart, Shift+F10): save the chart picture as PNG, BMP or
// JPEG, save the measurements behind it as CSV, copy it, clear it. Saving writes a whole file or
// none; a failure is shown in a German message box with its reason and path, and nothing else
// changes.

#include <QObject>
#include <QString>

#include "measurements.h"

class QMenu;
class TForm1;

class ChartExport : public QObject {
  Q_OBJECT

 public:
  // Also starts recording the measurements of every orbit tick; must come after the window's
  // own handlers are bound, so that each tick is recorded after it is drawn, and after the other
  // window commands, which the menu lists as well.
  explicit ChartExport(TForm1& form);

  QMenu* Menu() const { return menu_; }
  const MeasurementLog& Measurements() const { return measurements_; }

  // Ask for a file in a German dialog, then save.
  void SaveChartAs();
  void SaveMeasurementsAs();

  // Return whether the file was written; on failure the user has been told why.
  // The chart's format is the one the name's suffix names; another suffix is refused.
  bool SaveChart(const QString& path);
  bool SaveMeasurements(const QString& path);

 private:
  // A name without a suffix gets the suffix of the chosen filter.
  QString AskForFile(const QString& title, const QString& name, const QStringList& filters);
  // Shows `failure`, `path` and `reason` unless the reason is empty; returns whether it was.
  bool Told(const QString& failure, const QString& path, const QString& reason);

  TForm1& form_;
  QMenu* menu_;
  MeasurementLog measurements_;
  QString folder_;  // where the last file was saved
};
