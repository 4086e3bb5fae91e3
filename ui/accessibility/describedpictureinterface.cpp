// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/describedpictureinterface.h"

#include <utility>

// Calls the given function anew for a description, so the words are as current as the request;
// other texts come from QAccessibleWidget.
DescribedPictureInterface::DescribedPictureInterface(QWidget* picture, Description describe)
    : QAccessibleWidget(picture, QAccessible::Graphic), describe_(std::move(describe)) {}

QString DescribedPictureInterface::text(QAccessible::Text kind) const {
  return kind == QAccessible::Description ? describe_() : QAccessibleWidget::text(kind);
}
