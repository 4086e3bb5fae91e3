// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/rememberedchoices.h"

#include <QCoreApplication>
#include <algorithm>

#include "ui/classroom/settingsstore.h"

// Reads the settings into a hash once and answers queries from it, with fallbacks for missing or
// unusable entries. KeepFlag and KeepOneOf compare through those same readers, so a choice equal
// to its fallback is not written when nothing is kept. Real changes go through Keep, which writes
// the store before the hash.
RememberedChoices::RememberedChoices() : enabled_(!QCoreApplication::organizationName().isEmpty()) {
  if (enabled_) kept_ = ReadSettings();
}

bool RememberedChoices::Flag(const QString& key, bool fallback) const {
  const QString text = kept_.value(key);
  return text == u"true" ? true : text == u"false" ? false : fallback;
}

int RememberedChoices::OneOf(const QString& key, std::span<const int> allowed, int fallback) const {
  bool whole = false;
  const int value = kept_.value(key).toInt(&whole);
  return whole && std::find(allowed.begin(), allowed.end(), value) != allowed.end() ? value : fallback;
}

void RememberedChoices::KeepFlag(const QString& key, bool on, bool fallback) {
  if (Flag(key, fallback) != on) Keep(key, on);
}

void RememberedChoices::KeepOneOf(const QString& key, int value, std::span<const int> allowed, int fallback) {
  if (OneOf(key, allowed, fallback) != value) Keep(key, value);
}

void RememberedChoices::KeepText(const QString& key, const QString& text) {
  if (Text(key) != text) Keep(key, text);
}

void RememberedChoices::Keep(const QString& key, const QVariant& value) {
  if (!enabled_) return;
  if (!WriteSetting(key, value)) {
    emit NotKept();
    return;
  }
  // Reached only after a successful write; after a failed one the hash still differs, so keeping
  // the same choice again makes another attempt.
  kept_.insert(key, SettingText(value));
}
