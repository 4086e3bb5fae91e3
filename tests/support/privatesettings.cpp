// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's settings file under XDG_CONFIG_HOME, which the program finds there as Qt does.
#include "tests/support/privatesettings.h"

#include <QCoreApplication>
#include <QFile>

#include "ui/classroom/settingsstore.h"

// Points the settings at a temporary folder through the environment and stores values with the
// program's own WriteSetting.
void PrivateSettings::UseTestNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("BinaerpulsarTest"));
}

void PrivateSettings::Renew() {
  // The previous folder is deleted here, once the new one exists.
  folder_ = std::make_unique<QTemporaryDir>();
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_->path()));
}

void PrivateSettings::Store(const QString& key, const QVariant& value) {
  if (!WriteSetting(key, value)) qFatal("the test's setting %s could not be written", qPrintable(key));
}

// An ordinary file takes the place of the organization's folder; Renew must have made folder_
// first.
void PrivateSettings::BlockFolder() {
  QFile blocker(folder_->filePath(QCoreApplication::organizationName()));
  if (!blocker.open(QIODevice::WriteOnly)) qFatal("no file in the settings' place");
}
