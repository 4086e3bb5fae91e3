// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the application's settings are kept on this platform, read and written without waiting.
//
// On Linux they are Qt's settings file, ~/.config/<organisation>/<application>.conf, in Qt's own
// format. QSettings reads a file that does not answer (a FIFO) until somebody writes to it, and when
// it writes it waits for the lock file without end while another process holds it, or 30 s for a
// stale one. So the file is read here only when it is a plain file, and written only once the lock
// has been taken at once; a stale lock that nobody holds is cleared. On Windows they are QSettings'
// registry keys, in the browser QSettings' keys in the page's local storage, which do neither.

#include <QHash>
#include <QString>
#include <QVariant>

// Every setting as its text ("Ansicht/Zoom" → "150", "Ansicht/Vollbild" → "true"); nothing where there
// is no settings file or it is not a plain file.
QHash<QString, QString> ReadSettings();

// Keeps `value` under `key` beside the other settings; false when it could not be written now.
bool WriteSetting(const QString& key, const QVariant& value);

// A value as the settings hold it: a flag as "true" or "false", a number in digits.
inline QString SettingText(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool)
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return value.toString();
}
