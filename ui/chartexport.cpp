// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartexport.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>

#include "filesaving.h"
#include "pictureview.h"
#include "tform1.h"

namespace {

// AskForFile cuts the default suffix out of these texts, so each must keep the form "*.suffix"
// inside the brackets, with the preferred suffix first.
const QString PngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString BmpFilter = QStringLiteral("BMP-Bild (*.bmp)");
const QString JpegFilter = QStringLiteral("JPEG-Bild (*.jpg *.jpeg)");

// The standard location may be empty or name a folder that was never created; either way isDir()
// is false and the home folder is used.
QString StartFolder(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

}  // namespace

// Builds the menu in the order it is shown, then connects the recording. Both this object and the
// menu are children of the form, which deletes them.
ChartExport::ChartExport(TForm1& form) : QObject(&form), form_(form), menu_(new QMenu(&form)) {
  menu_->setAccessibleName(QStringLiteral("Diagramm-Menü"));
  // A command with a key is added to the window too: the shortcut of an action that sits only in a
  // closed popup menu would not fire. An empty key, `{}`, skips this.
  const auto add = [this](const QString& text, QKeySequence key, auto act) {
    auto* action = menu_->addAction(text, this, act);
    if (!key.isEmpty()) {
      action->setShortcut(key);
      form_.addAction(action);
    }
  };
  add(QStringLiteral("Diagramm speichern …"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveChartAs(); });
  add(QStringLiteral("Messwerte speichern …"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
      [this] { SaveMeasurementsAs(); });
  menu_->addSeparator();
  // Copying and clearing go through the buttons, so menu and button cannot drift apart, and a
  // disabled button makes its menu entry do nothing. The click on Button5 also empties the
  // measurements, through the connection further down.
  add(QStringLiteral("Diagramm kopieren"), {}, [this] { form_.Button4->click(); });
  add(QStringLiteral("Löschen"), {}, [this] { form_.Button5->click(); });
  // The window's other commands, so that the menu shows every key there is.
  menu_->addSeparator();
  // The window's list already holds the two save actions added above. Adding them again would move
  // them to the end of the menu, so they are skipped. The list is read once: actions the window
  // gets later do not appear.
  for (QAction* action : form.actions())
    if (!menu_->actions().contains(action)) menu_->addAction(action);

  form.Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(form.Image1, &QWidget::customContextMenuRequested, this,
          [this](QPoint place) { menu_->popup(form_.Image1->mapToGlobal(place)); });
  // Added to the window after the loop above, so the menu does not list the command that opens it.
  // With no mouse position to go by, it opens at the chart's centre.
  auto* open = new QAction(QStringLiteral("Diagramm-Menü öffnen"), this);
  open->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
  connect(open, &QAction::triggered, this,
          [this] { menu_->popup(form_.Image1->mapToGlobal(form_.Image1->rect().center())); });
  form.addAction(open);

  connect(form.Timer4, &QTimer::timeout, this, [this] { measurements_.Record(form_.State()); });
  // The two ways the chart is cleared.
  connect(form.Button5, &QPushButton::clicked, this, [this] { measurements_.Clear(); });
  // valueChanged is sent only when the value really changes, so setting the bar to where it stands
  // keeps the measurements.
  connect(form.ScrollBar3, &QScrollBar::valueChanged, this, [this] { measurements_.Clear(); });
}

// Returns an empty string when the user cancels, which the callers take as "do nothing".
QString ChartExport::AskForFile(const QString& title, const QString& name, const QStringList& filters) {
  QFileDialog dialog(&form_, title, folder_);
  // Qt's own dialog, so that its texts are German whatever the desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QFileInfo(name).suffix());
  // Two cuts are needed as the suffix may end in either way: "jpg *.jpeg)" style lists end it at
  // the space, while "PNG-Bild (*.png)" leaves "png)" and needs the bracket removed.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    // The first suffix the filter lists: "jpg" of "JPEG-Bild (*.jpg *.jpeg)".
    dialog.setDefaultSuffix(filter.section(QStringLiteral("*."), 1, 1).section(u' ', 0, 0).remove(u')'));
  });
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // Remembered as soon as the dialog is accepted, before the file is written. Cancelling leaves it
  // alone.
  folder_ = dialog.directory().absolutePath();
  return dialog.selectedFiles().constFirst();
}

void ChartExport::SaveChartAs() {
  // Both dialogs share `folder_`, so the Pictures folder is proposed only if neither has been
  // opened before.
  if (folder_.isEmpty()) folder_ = StartFolder(QStandardPaths::PicturesLocation);
  const QString path =
      AskForFile(QStringLiteral("Diagramm speichern"), QStringLiteral("Radialgeschwindigkeit.png"),
                 {PngFilter, BmpFilter, JpegFilter});
  // The result can be dropped: on failure SaveChart has already shown the message.
  if (!path.isEmpty()) SaveChart(path);
}

void ChartExport::SaveMeasurementsAs() {
  if (folder_.isEmpty()) folder_ = StartFolder(QStandardPaths::DocumentsLocation);
  const QString path =
      AskForFile(QStringLiteral("Messwerte speichern"), QStringLiteral("Radialgeschwindigkeit.csv"),
                 {QStringLiteral("CSV-Datei (*.csv)")});
  if (!path.isEmpty()) SaveMeasurements(path);
}

// The writer runs first, while the arguments are evaluated; it returns the reason for a failure,
// or an empty string on success, and Told turns that into the bool.
bool ChartExport::SaveChart(const QString& path) {
  return Told(QStringLiteral("Das Diagramm konnte nicht gespeichert werden."), path,
              WritePictureFile(path, form_.Chart()));
}

bool ChartExport::SaveMeasurements(const QString& path) {
  // QLocale() is the program's default locale at the time of saving.
  return Told(QStringLiteral("Die Messwerte konnten nicht gespeichert werden."), path,
              WriteWholeFile(path, MeasurementsCsv(measurements_.Rows(), QLocale())));
}

bool ChartExport::Told(const QString& failure, const QString& path, const QString& reason) {
  if (reason.isEmpty()) return true;
  // Blocks until the user closes the box. The three texts go into one arg() call, which replaces
  // them in a single pass, so a "%1" within a file name stays as it is.
  QMessageBox::warning(
      &form_, QStringLiteral("Speichern fehlgeschlagen"),
      QStringLiteral("%1\n\nDatei: %2\n\nGrund: %3").arg(failure, QDir::toNativeSeparators(path), reason));
  return false;
}
