// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Has screen readers speak a short German sentence ("Lauf 3 gestartet, Kurve blau") while the
// keyboard focus stays where it is. Nothing shows on the screen.
//
// Qt 6.4's AT-SPI bridge passes on no alert and no announcement, and a changed name or
// description reaches Orca as an object instead of a text, which Orca refuses to speak. Orca 43
// does speak a notification whenever one is shown, by its role and name: "Benachrichtigung Lauf 3
// gestartet, Kurve blau." So the announcer owns a hidden, empty widget that screen readers see as
// a notification, names it with the sentence and reports it shown, without showing it.

#include <QString>

class QWidget;

class Announcer {
 public:
  // The notification becomes a child of `parent`, which owns it.
  explicit Announcer(QWidget* parent);

  // Speaks the sentence now, interrupting what the screen reader was saying. The same sentence
  // twice in a row is spoken twice.
  void Say(const QString& sentence);

  // The last sentence said; empty before the first.
  QString LastSentence() const;

 private:
  QWidget* notice_;
};
