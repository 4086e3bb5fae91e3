// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/readoutbarinterface.h"

#include <QScrollBar>

#include <cmath>
#include <utility>

namespace {

// Translates between a scroll bar's positions and what its readout shows, for accessibility
// clients. The readout function is the one source: Spoken makes words of its text, Shown a number.
// Neither result is kept, so a query reflects the bar's position at that moment. Setting a value
// goes the other way, by searching the positions for the nearest readout.
constexpr QChar DegreeSign(0x00B0);

// The number that a readout text shows: "0,62" is 0.62, "179°" is 179.
double ShownNumber(QString text) {
  text.remove(DegreeSign);
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  return text.toDouble();
}

}  // namespace

ReadoutBarInterface::ReadoutBarInterface(QScrollBar* bar, Readout readout, QString unit)
    : QAccessibleWidget(bar, QAccessible::SpinBox), readout_(std::move(readout)), unit_(std::move(unit)) {}

void* ReadoutBarInterface::interface_cast(QAccessible::InterfaceType type) {
  // The pointer leaves as void*, so it must first be cast to the very base asked for: the bases
  // lie at different addresses.
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString ReadoutBarInterface::text(QAccessible::Text kind) const {
  return kind == QAccessible::Value ? Spoken(Bar()->value()) : QAccessibleWidget::text(kind);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
QAccessible::State ReadoutBarInterface::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = true;
  return state;
}
#endif

QString ReadoutBarInterface::Spoken(int position) const {
  QString shown = readout_(position);
  shown.remove(DegreeSign);
  return unit_.isEmpty() ? shown : shown + QLatin1Char(' ') + unit_;
}

QVariant ReadoutBarInterface::currentValue() const { return Shown(Bar()->value()); }
QVariant ReadoutBarInterface::minimumValue() const { return Shown(Bar()->minimum()); }
QVariant ReadoutBarInterface::maximumValue() const { return Shown(Bar()->maximum()); }
// The distance between the first two readouts: "0,00" and "0,01" give 0.01.
QVariant ReadoutBarInterface::minimumStepSize() const {
  return Shown(Bar()->minimum() + 1) - Shown(Bar()->minimum());
}

void ReadoutBarInterface::setCurrentValue(const QVariant& value) {
  const double wanted = value.toDouble();
  int best = Bar()->minimum();
  // Tries all positions, as readouts need not rise with them. With "0,61" and "0,62" on offer,
  // 0.618 takes the second; on a tie the lower position stays.
  for (int position = best + 1; position <= Bar()->maximum(); ++position)
    if (std::abs(Shown(position) - wanted) < std::abs(Shown(best) - wanted)) best = position;
  Bar()->setValue(best);
}

QString ReadoutBarInterface::text(int startOffset, int endOffset) const {
  // The end offset is exclusive: 0 to 3 of "179 Grad" is "179".
  return Spoken(Bar()->value()).mid(startOffset, endOffset - startOffset);
}

int ReadoutBarInterface::characterCount() const { return static_cast<int>(Spoken(Bar()->value()).size()); }

void ReadoutBarInterface::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

QString ReadoutBarInterface::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

QScrollBar* ReadoutBarInterface::Bar() const { return static_cast<QScrollBar*>(widget()); }

double ReadoutBarInterface::Shown(int position) const { return ShownNumber(readout_(position)); }
