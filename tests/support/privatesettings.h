// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's settings in a fresh temporary folder for every test case, so that no case sees
// what another remembered. Call UseTestNames once, Renew before each case.

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

class PrivateSettings {
 public:
  static void UseTestNames() {
    QStandardPaths::setTestModeEnabled(true);
    // Files on every platform: on Windows the native settings would go to the registry.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("BinaerpulsarTest"));
  }

  void Renew() {
    folder_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_->path());
  }

  QString FilePath(const QString& name) const { return folder_->filePath(name); }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
};
