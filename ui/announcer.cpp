// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr char SentenceProperty[] = "sentence";

// The notification's name is the sentence. It is kept out of the widget's accessible name, whose
// every change Qt would report with an object in place of the text.
class NoticeInterface : public QAccessibleWidget {
 public:
  explicit NoticeInterface(QWidget* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? widget()->property(SentenceProperty).toString()
                                     : QAccessibleWidget::text(kind);
  }
};

}  // namespace

Announcer::Announcer(QWidget* parent) : notice_(new QWidget(parent)) {
  notice_->hide();
  notice_->setFocusPolicy(Qt::NoFocus);
  // Qt may already have made its own interface for the new widget while it was being set up.
  QAccessible::deleteAccessibleInterface(
      QAccessible::uniqueId(QAccessible::queryAccessibleInterface(notice_)));
  QAccessible::registerAccessibleInterface(new NoticeInterface(notice_));
}

void Announcer::Say(const QString& sentence) {
  notice_->setProperty(SentenceProperty, sentence);
  QAccessibleEvent shown(notice_, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

QString Announcer::LastSentence() const { return notice_->property(SentenceProperty).toString(); }
