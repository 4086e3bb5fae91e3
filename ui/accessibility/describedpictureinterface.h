// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture that screen readers describe in words of the moment ("Zwei Kurven, schwarz und blau
// ..."). Orca speaks its name, its role ("Bild") and the description when the picture takes the
// focus, and again at "where am I". A description that changes while the picture has the focus
// is not spoken by itself (Qt 6.4 would hand Orca the object instead of the text), so it is
// worked out anew whenever a screen reader asks for it.

#include <QAccessibleWidget>
#include <QString>

#include <functional>

class DescribedPictureInterface : public QAccessibleWidget {
 public:
  using Description = std::function<QString()>;

  DescribedPictureInterface(QWidget* picture, Description describe);

  QString text(QAccessible::Text kind) const override;

 private:
  Description describe_;
};
