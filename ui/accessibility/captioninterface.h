// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that captions controls beside it ("Rahmen der Bahnebene" beside the frame's radio
// buttons, "( Grad )" beside the inclination's readout): screen readers learn that it labels them.
// The controls keep their own names and descriptions, which say the same in words of their own.
//
// Orca 48 presents a panel that the focus enters with every label in it that labels nothing, all
// in one breath ("Steuerung ( Grad ) Szene um 90° um die Hochachse Rahmen der Bahnebene Panel"),
// where Orca 43 says the panel's name. Qt relates a label only to the control whose shortcut it
// carries (its buddy), and that control then takes the label's words for its name.

#include <QAccessibleWidget>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;

class CaptionInterface : public QAccessibleWidget {
 public:
  CaptionInterface(QLabel* label, QList<QWidget*> captioned);

  // Its name is its text, and it is read-only, as Qt's own interface for a label has them.
  QString text(QAccessible::Text kind) const override;
  QAccessible::State state() const override;
  // Qt's relations, and that it labels each captioned control.
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match = QAccessible::AllRelations) const override;

 private:
  QList<QPointer<QWidget>> captioned_;
};
