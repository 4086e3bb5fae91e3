// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/helppage.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <utility>

namespace {

// Qt's own names of the keys, in German, whatever translations the machine has.
QString GermanKey(QString key) {
  // Matched whole and case-sensitively against one key name at a time, never a combination;
  // GermanKeys does the splitting first.
  static const std::pair<const char*, const char*> names[] = {
      {"Ctrl", "Strg"},
      {"Shift", "Umschalt"},
      {"PgUp", "Bild auf"},
      {"PgDown", "Bild ab"},
      {"Left", "Pfeil links"},
      {"Right", "Pfeil rechts"},
      {"Menu", "Menütaste"},
      {"Esc", "Esc"},
      {"+", "Plus"},
      {"-", "Minus"},
      {"=", "="},
  };
  for (const auto& [english, german] : names)
    if (key == QLatin1String(english)) return QString::fromUtf8(german);
  // Keys without an entry, such as "S" or "F1", read the same in German and pass through
  // unchanged.
  return key;
}

}  // namespace

// Splits the portable text of each shortcut at its plus signs, translates the pieces and joins
// them again; several shortcuts are linked with " oder ". An action without shortcuts gives an
// empty string, which HelpText relies on.
QString GermanKeys(const QAction& command) {
  QStringList sequences;
  for (const QKeySequence& keys : command.shortcuts()) {
    // "Ctrl++" is Ctrl and Plus: a "+" right after another stands for the key.
    const QString text = keys.toString(QKeySequence::PortableText);
    QStringList parts;
    QString part;
    for (const QChar c : text) {
      // For "Ctrl++" the first plus closes "Ctrl"; the second finds `part` empty, so it is
      // collected as a key itself and the result is "Strg+Plus".
      if (c == u'+' && !part.isEmpty()) {
        parts << GermanKey(part);
        part.clear();
      } else {
        part += c;
      }
    }
    // No plus follows the last key, so it is added here; without this "Ctrl+S" would come out as
    // "Strg".
    if (!part.isEmpty()) parts << GermanKey(part);
    sequences << parts.join(u'+');
  }
  return sequences.join(QStringLiteral(" oder "));
}

// Puts one line per command between two fixed passages. The pointers must not be null. Keys named
// in the fixed passages, such as F1 or Alt+Pfeil, do not follow the actions' shortcuts and have to
// be changed here by hand.
QString HelpText(const QList<QAction*>& commands) {
  QString text = QStringLiteral(
      "Tastenkürzel und Hilfe\n\n"
      "So arbeitest du allein mit dem Programm:\n"
      "1. Drücke „Start“: Die beiden Sterne laufen auf ihren Bahnen, und rechts entsteht die Kurve der "
      "Geschwindigkeit des Pulsars zum Beobachter hin. Jeder neue Start zeichnet eine neue Kurve in der "
      "anderen Farbe.\n"
      "2. Ändere Inklination, Exzentrizität und Periastronwinkel mit den Schiebereglern oder tippe den Wert "
      "in das Feld daneben und drücke die Eingabetaste. Vergleiche die Kurven.\n"
      "3. Lies die Kurve ab: Der Mauszeiger über dem Diagramm zeigt Zeit und Geschwindigkeit; Alt+Pfeil "
      "rechts und links gehen Punkt für Punkt, Alt+Bild ab und Alt+Bild auf springen zum nächsten und "
      "vorigen Höchst- oder Tiefstwert.\n"
      "4. Drucke dir mit „Arbeitsblatt drucken …“ ein Arbeitsblatt mit dem Diagramm und vier Aufgaben aus: "
      "Umlaufzeit, größte Geschwindigkeiten, Exzentrizität und der Vergleich mit den gemessenen Werten.\n"
      "5. „Info“ (F1) erklärt die Physik und die Formeln. „Startwerte“ stellt die drei Regler zurück, "
      "„Alles auf Anfang“ das ganze Programm. „Zeitlupe“ lässt die Bahn viermal langsamer laufen.\n\n"
      "Befehle (auch im Diagramm-Menü: rechte Maustaste auf dem Diagramm, Umschalt+F10 oder Menütaste):\n");
  for (const QAction* command : commands) {
    QString name = command->text();
    // Menu texts may end in an ellipsis: "Drucken …" is listed as "Drucken".
    name.remove(QStringLiteral(" …"));
    const QString keys = GermanKeys(*command);
    // Both values go into one arg() call, so a percent sign and digit inside a name is not taken
    // for a place marker.
    text += keys.isEmpty() ? QStringLiteral("%1: im Diagramm-Menü\n").arg(name)
                           : QStringLiteral("%1: %2\n").arg(name, keys);
  }
  text += QStringLiteral(
      "\nTasten im Fenster:\n"
      "Tab und Umschalt+Tab: zum nächsten und vorigen Bedienelement.\n"
      "Leertaste oder Eingabetaste: den Knopf mit dem Fokus drücken.\n"
      "Auf einem Schieberegler: Pfeil links und rechts um eins, Bild auf und Bild ab um zehn, Pos1 und "
      "Ende an die Enden.\n"
      "In einem Wertefeld: einen Wert tippen und mit der Eingabetaste übernehmen; Esc zeigt wieder den "
      "eingestellten Wert.\n"
      "Esc: beendet das Vollbild, schließt die Seite mit den Erklärungen und diese Hilfe.");
  return text;
}

// `dialog_` must stay declared before `text_`, which takes it as parent while the members are
// initialised. Qt's parent chain deletes both widgets with `window`, so the pointers held here
// must not be used after that.
HelpPage::HelpPage(QWidget& window, QList<QAction*> commands)
    : dialog_(new QDialog(&window)), text_(new QTextEdit(dialog_)), commands_(std::move(commands)) {
  dialog_->setWindowTitle(QStringLiteral("Tastenkürzel und Hilfe"));
  dialog_->setModal(false);
  text_->setReadOnly(true);
  // Set after setReadOnly(), which changes these flags itself; keyboard selection lets the text be
  // walked through without a mouse.
  text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  text_->setAccessibleName(QStringLiteral("Tastenkürzel und Hilfe"));
  auto* buttons = new QDialogButtonBox(dialog_);
  QPushButton* close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
  // Buttons in a dialog are auto-default otherwise, and Enter pressed elsewhere on the page could
  // close it.
  close->setAutoDefault(false);
  // Rejecting only hides the dialog, so Show() can open the same one again.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog_, &QDialog::reject);
  auto* layout = new QVBoxLayout(dialog_);
  layout->addWidget(text_);
  layout->addWidget(buttons);
  dialog_->resize(640, 560);
}

void HelpPage::Show() {
  // Written when shown, so that it names the keys as they are now.
  text_->setPlainText(HelpText(commands_));
  text_->moveCursor(QTextCursor::Start);
  dialog_->show();
  // show() changes nothing for a page that is already open; these two calls bring it out from
  // behind other windows.
  dialog_->raise();
  dialog_->activateWindow();
  text_->setFocus(Qt::OtherFocusReason);
}
