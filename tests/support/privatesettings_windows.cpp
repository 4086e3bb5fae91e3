// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files instead of the registry, in a folder that QSettings is pointed at.
#include "tests/support/privatesettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

// Switches QSettings to INI files and, with each Renew, to a new folder for them.
void PrivateSettings::UseTestNames() {
  QStandardPaths::setTestModeEnabled(true);
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QCoreApplication::setOrganizationName(QStringLiteral("BinaerpulsarTest"));
}

void PrivateSettings::Renew() {
  folder_ = std::make_unique<QTemporaryDir>();
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_->path());
}

// The temporary QSettings takes the format, organization and path set above and writes the value
// out when it is destroyed.
void PrivateSettings::Store(const QString& key, const QVariant& value) { QSettings().setValue(key, value); }

void PrivateSettings::BlockFolder() {
  QFile blocker(folder_->filePath(QStringLiteral("keine-ordner")));
  if (!blocker.open(QIODevice::WriteOnly)) qFatal("no file in the settings' place");
  blocker.close();
  // The path leads through an ordinary file, so no folder can be created below it.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     blocker.fileName() + QStringLiteral("/config"));
}
