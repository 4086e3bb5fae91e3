// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What screen readers hear of a lesson besides the controls' names: a short sentence after each
// of its steps ("Lauf 2 gestartet, Kurve blau"), and the scene in words.

#include <QObject>
#include <QString>
#include <memory>

class Announcer;
class TForm1;

class SpokenWords : public QObject {
 public:
  // Listens to the window's signals and those of its helpers, which must exist already.
  explicit SpokenWords(TForm1& window);
  ~SpokenWords() override;

  // Speaks the sentence now.
  void Say(const QString& sentence);
  // The last sentence spoken; empty before the first.
  QString LastSentence() const;

  // What the window's scene shows now.
  static QString Scene(const TForm1& window);

 private:
  std::unique_ptr<Announcer> announcer_;
};
