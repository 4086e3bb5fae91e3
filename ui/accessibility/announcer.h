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
//
// Orca 48 speaks it the same way, but takes the name from what AT-SPI keeps of the object, which
// a new name reaches only by a name-change event: without one it would speak the first sentence
// ever after. Qt 6.8's bridge passes the new name on as a text, so there the announcer reports
// the name changed before it reports the notification shown.

#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class QWidget;

class Announcer : public QObject {
 public:
  // The notification becomes a child of `window` while the announcer lives.
  explicit Announcer(QWidget& window);
  ~Announcer() override;

  // Speaks the sentence now, interrupting what the screen reader was saying. The same sentence
  // twice in a row is spoken twice.
  void Say(const QString& sentence);

  // Speaks the sentence, then runs `next` once the screen reader has read it, for a program that
  // ends: Orca reads the sentence only after the event has reached it, and an object of a program
  // that has gone has nothing to read. Without a screen reader `next` runs at once; else within
  // a second and a half.
  void SayThen(const QString& sentence, std::function<void()> next);

  // The last sentence said; empty before the first.
  QString LastSentence() const;

  // Says `sentence` when the window is asked to close, and closes it once it has been read.
  void AnnounceClosing(const QString& sentence);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SentenceRead();
  void RunNext();

  QWidget& window_;
  QWidget* notice_;
  QTimer* deadline_;
  std::function<void()> next_;
  QString closing_;  // said before the window closes; empty once said
};
