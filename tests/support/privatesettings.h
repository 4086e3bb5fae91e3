// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's settings in a fresh temporary folder for every test case, so that no case sees
// what another remembered. Call UseTestNames once, Renew before each case. Where the settings live
// differs by platform: privatesettings.cpp on Linux, privatesettings_windows.cpp.

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class PrivateSettings {
 public:
  static void UseTestNames();

  void Renew();

  QString FilePath(const QString& name) const { return folder_->filePath(name); }

  // Keeps a value as the program would have kept it at its last end.
  static void Store(const QString& key, const QVariant& value);
  // Makes the settings' folder impossible to create: nothing can be kept.
  void BlockFolder();

 private:
  std::unique_ptr<QTemporaryDir> folder_;
};
