// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/readingtext.h"

#include <QEvent>
#include <QTextEdit>
#include <QWidget>
#include <utility>

namespace {

// Keeps the text at the picture's place and size, below it.
class UnderPicture : public QObject {
 public:
  // The text is this object's parent, so the filter ends with the text. Follow runs once here
  // because a picture that already has its place may send no further Move or Resize.
  UnderPicture(QWidget* picture, QTextEdit* text) : QObject(text), picture_(picture), text_(text) {
    picture->installEventFilter(this);
    Follow();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Both events arrive after the picture's geometry has changed, so Follow reads the new one.
    // They are passed on, as the picture still has to handle them.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) Follow();
    return false;
  }

 private:
  void Follow() {
    // Both geometries are relative to the parent widget that picture and text share, so no mapping
    // is needed. stackUnder, too, works among siblings only.
    text_->setGeometry(picture_->geometry());
    text_->stackUnder(picture_);
  }

  QWidget* picture_;
  QTextEdit* text_;
};

// Lays the text under the picture when the picture is first shown, then goes.
class WhenShown : public QObject {
 public:
  // Owned by the picture: if that is never shown, this object goes with it and no text is made.
  WhenShown(QWidget* picture, QString name, QString text, std::function<void(QTextEdit*)> made)
      : QObject(picture),
        picture_(picture),
        name_(std::move(name)),
        text_(std::move(text)),
        made_(std::move(made)) {
    picture->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // An empty made_ means that the work is done, or that the caller passed no function; either
    // way no text is laid.
    if (event->type() == QEvent::Show && made_) {
      picture_->removeEventFilter(this);
      // made_ is emptied before the text is made and handed over, so a further Show arriving
      // during that work finds nothing left to do.
      std::exchange(made_, nullptr)(LayTextUnder(picture_, name_, text_));
      // Not a plain delete: this object's own event filter is still running.
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* picture_;
  const QString name_, text_;
  std::function<void(QTextEdit*)> made_;
};

}  // namespace

// The new object needs no owner here, since it hangs itself on the picture and deletes itself once
// the text is laid.
void LayTextUnderWhenShown(QWidget* picture, const QString& name, const QString& text,
                           std::function<void(QTextEdit*)> made) {
  new WhenShown(picture, name, text, std::move(made));
}

// The picture must have a parent widget: the text is created in it, and without one it would
// become a window of its own.
QTextEdit* LayTextUnder(QWidget* picture, const QString& name, const QString& text) {
  auto* edit = new QTextEdit(picture->parentWidget());
  edit->setReadOnly(true);
  // Must follow setReadOnly, which sets interaction flags of its own and would undo this one.
  // Selection by keyboard is what gives a read-only text a caret to move.
  edit->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
  edit->setFocusPolicy(Qt::StrongFocus);
  edit->setFrameShape(QFrame::NoFrame);
  edit->setAccessibleName(name);
  edit->setPlainText(text);
  new UnderPicture(picture, edit);
  // A child added to a parent already on screen stays hidden until it is shown. isVisibleTo asks
  // whether the picture would appear along with its parent, so the text comes out right even
  // before the window is shown.
  edit->setVisible(picture->isVisibleTo(picture->parentWidget()));
  return edit;
}

// A newline starts a new paragraph in setPlainText, so each formula stands in a paragraph of its
// own. Indexed symbols are written apart, as in "m 1".
QString InfoPageWords() {
  return QStringLiteral(
      "Der Binär-Pulsar PSR 1913+16.\n"
      "Das System PSR 1913+16, etwa 21000 Lichtjahre entfernt, besteht aus zwei Neutronensternen von "
      "fast gleicher Masse, die einander auf einer stark elliptischen Bahn umkreisen. Der eine ist ein "
      "Pulsar, dessen Radiosignale wir auf der Erde empfangen (Pulsfrequenz etwa 17 Hertz), der andere "
      "ist stumm.\n"
      "Kommt der Pulsar auf uns zu, treffen seine Pulse häufiger ein, entfernt er sich, seltener. Aus "
      "dieser Doppler-Verschiebung der Pulsfrequenz, die große Radioteleskope mit hoher Genauigkeit "
      "messen, folgt seine Radialgeschwindigkeit v r längs der Sichtlinie, gezählt in Richtung des "
      "Beobachters (positiv, wenn er auf uns zukommt).\n"
      "Das Programm berechnet den zeitlichen Verlauf der Radialgeschwindigkeit, den man für eine "
      "gewählte Lage der Bahn (Inklination und Periastronwinkel) und Exzentrizität erwartet. Es gilt:\n"
      "Formel: v r gleich 2 Pi mal a 1 mal Sinus i, geteilt durch P mal Wurzel aus 1 minus e Quadrat, "
      "das Ganze mal Klammer auf Kosinus von Theta plus Omega, plus e mal Kosinus Omega, Klammer zu.\n"
      "Dabei ist a 1 die große Halbachse der Bahn des Pulsars um den gemeinsamen Schwerpunkt. Sie folgt "
      "aus der großen Halbachse a der Bahn beider Sterne umeinander, die das dritte Keplersche Gesetz "
      "liefert:\n"
      "Formel: a 1 gleich m 2 geteilt durch m 1 plus m 2, mal a.\n"
      "Formel: a gleich dritte Wurzel aus G mal Klammer auf m 1 plus m 2 Klammer zu mal P Quadrat, "
      "geteilt durch 4 Pi Quadrat.\n"
      "Dabei ist i die Inklination, die Neigung der Bahnebene gegen die Himmelsebene, e die "
      "Exzentrizität der Ellipse und Omega der Periastronwinkel, um den die Ellipse in ihrer Ebene zum "
      "Beobachter hin gedreht ist. P ist die Umlaufzeit, m 1 die Masse des Pulsars, m 2 die seines "
      "Begleiters und G die Gravitationskonstante. Der Bahnwinkel Theta (die wahre Anomalie) gibt die "
      "Stellung des Pulsars auf der Ellipse an, gezählt vom Periastron, dem Punkt der engsten "
      "Annäherung beider Sterne.\n"
      "Der Bahnwinkel wächst nicht gleichmäßig: Im Periastron läuft der Pulsar am schnellsten (zweites "
      "Keplersches Gesetz). Das Programm löst dazu Schritt für Schritt numerisch die "
      "Differentialgleichung:\n"
      "Formel: d Theta nach d t gleich 2 Pi durch P, mal Klammer auf 1 plus e mal Kosinus Theta Klammer "
      "zu zum Quadrat, geteilt durch Klammer auf 1 minus e Quadrat Klammer zu hoch 3 Halbe.");
}
