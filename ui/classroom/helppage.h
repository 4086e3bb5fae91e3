// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Tastenkürzel und Hilfe": a window of its own beside the main window, not modal, that lists every
// command with its keys, the keys of the controls, and how a pupil works with the program alone.
// Its text takes the focus when it opens, so that screen readers read it; Escape and "Schließen"
// close it.

#include <QList>
#include <QString>

class QAction;
class QDialog;
class QTextEdit;
class QWidget;

// "Strg+Umschalt+S": the keys as a German keyboard names them.
QString GermanKeys(const QAction& command);

// The page's text: the commands in the order given, each with its keys, then the rest.
QString HelpText(const QList<QAction*>& commands);

class HelpPage {
 public:
  // `window` owns the page; `commands` are listed in this order.
  HelpPage(QWidget& window, QList<QAction*> commands);

  void Show();
  QDialog* Dialog() const { return dialog_; }
  QTextEdit* Text() const { return text_; }

 private:
  QDialog* dialog_;
  QTextEdit* text_;
  QList<QAction*> commands_;
};
