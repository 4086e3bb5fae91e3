// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keyboard behaviour of the main window that Qt does not give by itself: the focus follows the
// button that takes a hidden button's place, the information page keeps the keyboard to itself,
// Return and Enter press the focused button, Escape leaves full screen, and the scroll bars take
// keys and the wheel the classroom way (Left, Up and wheel up lower the value by one, Page Up by
// ten).

#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

class QKeyEvent;
class QPushButton;
class QScrollBar;
class QWheelEvent;
class QWidget;

// A page laid over the window, the button that shows it, the one that hides it again, and the
// text on it that the keyboard reads (or null). The page opens with the focus on the closer; while
// it is shown, Tab goes between the closer and the text only.
struct CoveringPage {
  QWidget* page;
  QPushButton* opener;
  QPushButton* closer;
  QWidget* reading = nullptr;
};

using ButtonPair = std::pair<QPushButton*, QPushButton*>;

class KeyboardAccess : public QObject {
 public:
  static constexpr int PageKeyStep = 10;

  // `controls`: every control that the keyboard reaches; `pairs`: buttons that share a place.
  KeyboardAccess(QWidget& window, const std::vector<QWidget*>& controls, std::vector<ButtonPair> pairs,
                 CoveringPage page);

  // Gives the focus to the button that took a focused button's place, once that button can take
  // it. Runs after every handler, so that the handler's own steps finish first: "Drehen" shows
  // "Zurückdrehen" and disables it only in its next step.
  void SettleFocus();
  // The page's text, once there is one.
  void SetReading(QWidget* reading);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* PartnerOf(QObject* button) const;
  bool HandleKey(QWidget* receiver, const QKeyEvent& key);
  static bool HandleScrollBarKey(QScrollBar* bar, int key);
  bool HandleWheel(QScrollBar* bar, const QWheelEvent& wheel);

  QWidget& window_;
  const std::vector<ButtonPair> pairs_;
  CoveringPage page_;
  QPointer<QPushButton> heir_;     // takes the focus when it is shown and enabled
  QPointer<QScrollBar> wheelBar_;  // the bar that the wheel turned last
  int wheelEighths_ = 0;           // its turn not yet worth a whole step, in eighths of a degree
};
