// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

constexpr char SentenceProperty[] = "sentence";

// Orca asks for the name, then for what else the notification holds: the program keeps running a
// little longer than that.
constexpr int AfterReadMs = 300;
constexpr int LongestWaitMs = 1500;

// The notification's name is the sentence. It is kept out of the widget's accessible name, whose
// every change Qt would report with an object in place of the text.
class NoticeInterface : public QAccessibleWidget {
 public:
  NoticeInterface(QWidget* notice, std::function<void()> read)
      : QAccessibleWidget(notice, QAccessible::Notification), read_(std::move(read)) {}

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
    read_();
    return widget()->property(SentenceProperty).toString();
  }

 private:
  std::function<void()> read_;
};

}  // namespace

Announcer::Announcer(QWidget& window)
    : window_(window), notice_(new QWidget(&window)), deadline_(new QTimer(this)) {
  notice_->hide();
  notice_->setFocusPolicy(Qt::NoFocus);
  deadline_->setSingleShot(true);
  connect(deadline_, &QTimer::timeout, this, [this] { RunNext(); });
  // Qt may already have made its own interface for the new widget while it was being set up.
  QAccessible::deleteAccessibleInterface(
      QAccessible::uniqueId(QAccessible::queryAccessibleInterface(notice_)));
  QAccessible::registerAccessibleInterface(new NoticeInterface(notice_, [this] { SentenceRead(); }));
}

// Its interface reads the announcer.
Announcer::~Announcer() { delete notice_; }

void Announcer::AnnounceClosing(const QString& sentence) {
  closing_ = sentence;
  window_.installEventFilter(this);
}

bool Announcer::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::Close || closing_.isEmpty() || !QAccessible::isActive()) return false;
  // Once more when the sentence has been read.
  event->ignore();
  SayThen(std::exchange(closing_, QString()), [this] { window_.close(); });
  return true;
}

void Announcer::Say(const QString& sentence) {
  notice_->setProperty(SentenceProperty, sentence);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleEvent renamed(notice_, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
#endif
  QAccessibleEvent shown(notice_, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

void Announcer::SayThen(const QString& sentence, std::function<void()> next) {
  Say(sentence);
  next_ = std::move(next);
  if (!QAccessible::isActive()) {
    RunNext();
    return;
  }
  deadline_->start(LongestWaitMs);
}

QString Announcer::LastSentence() const { return notice_->property(SentenceProperty).toString(); }

void Announcer::SentenceRead() {
  if (next_ && deadline_->remainingTime() > AfterReadMs) deadline_->start(AfterReadMs);
}

void Announcer::RunNext() {
  deadline_->stop();
  if (auto next = std::exchange(next_, nullptr)) next();
}
