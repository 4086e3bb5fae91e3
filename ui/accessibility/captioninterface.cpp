// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/captioninterface.h"

#include <QLabel>

// Answers screen readers' queries from the label's current text and from weak references to the
// controls it captions, adding to what the base class reports.
CaptionInterface::CaptionInterface(QLabel* label, QList<QWidget*> captioned)
    : QAccessibleWidget(label, QAccessible::StaticText) {
  for (QWidget* control : captioned) captioned_.append(control);
}

QString CaptionInterface::text(QAccessible::Text kind) const {
  // An accessible name set on the label takes precedence over its text.
  if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
    return static_cast<const QLabel*>(widget())->text();
  return QAccessibleWidget::text(kind);
}

QAccessible::State CaptionInterface::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  return state;
}

QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> CaptionInterface::relations(
    QAccessible::Relation match) const {
  auto related = QAccessibleWidget::relations(match);
  // A query for other relations gets the base class's list unchanged.
  if (!(match & QAccessible::Labelled)) return related;
  for (const QPointer<QWidget>& control : captioned_) {
    // The pointer turns null once its control is destroyed, so that control drops out.
    if (QAccessibleInterface* target = control ? QAccessible::queryAccessibleInterface(control) : nullptr)
      related.emplace_back(target, QAccessible::Labelled);
  }
  return related;
}
