// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/settingsstore.h"

#include <QSettings>

// Copies the QSettings store into a hash of texts and writes single values, calling sync() so that
// status() already tells how the write went.
QHash<QString, QString> ReadSettings() {
  QHash<QString, QString> settings;
  const QSettings stored;
  for (const QString& key : stored.allKeys()) settings.insert(key, stored.value(key).toString());
  return settings;
}

bool WriteSetting(const QString& key, const QVariant& value) {
  QSettings stored;
  stored.setValue(key, value);
  stored.sync();
  return stored.status() == QSettings::NoError;
}
