// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few choices kept for the next start: the zoom in a window and in full screen, full screen
// itself, slow motion and the folder files were last saved in. They are read once when the program starts and
// written when one changes, never waiting on the settings (settingsstore.h); nothing is kept where the
// application has no organisation name. A value is taken only in the form this program writes it; anything
// else counts as not kept, and is written over only when the choice differs from what it stands for.

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <span>

class RememberedChoices : public QObject {
  Q_OBJECT

 public:
  RememberedChoices();

  // "true" or "false", as Qt writes a flag.
  bool Flag(const QString& key, bool fallback = false) const;
  // One of `allowed`, as a whole number.
  int OneOf(const QString& key, std::span<const int> allowed, int fallback) const;
  // Any text; empty where none is kept.
  QString Text(const QString& key) const { return kept_.value(key); }

  // Keep a choice for the next start, unless what is kept means the same already.
  void KeepFlag(const QString& key, bool on, bool fallback = false);
  void KeepOneOf(const QString& key, int value, std::span<const int> allowed, int fallback);
  void KeepText(const QString& key, const QString& text);

 signals:
  // A choice could not be kept: the settings file is not a plain file, its lock is held or it could
  // not be written.
  void NotKept();

 private:
  void Keep(const QString& key, const QVariant& value);

  bool enabled_;
  QHash<QString, QString> kept_;  // as the settings hold them now
};
