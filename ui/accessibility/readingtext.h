// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture's content as text for screen readers, laid under the picture.
//
// Orca reads a focused read-only text with its ordinary keys: the line at the caret on Up and
// Down, all of it from the caret with "say all" (keypad plus), and names it on focus ("Erklärungen
// nur lesbar Text", then the first line). A picture gives it nothing to read. So a read-only text
// lies under the picture, at its place and size, whole covered by it: sighted users see the
// picture as before, and a focus ring where the focus is.

#include <QString>
#include <functional>

class QTextEdit;
class QWidget;

// The text becomes a sibling of `picture`, below it, and follows its place and size. It takes
// the focus by Tab and by the handlers; its caret moves by keys only.
QTextEdit* LayTextUnder(QWidget* picture, const QString& name, const QString& text);
// The same, once `picture` is first shown: a page that most lessons never open costs nothing at
// start. `made` gets the text as soon as it is there, before anything can give it the focus.
void LayTextUnderWhenShown(QWidget* picture, const QString& name, const QString& text,
                           std::function<void(QTextEdit*)> made);

// The information page's text with its formulas in words, for LayTextUnder.
QString InfoPageWords();
