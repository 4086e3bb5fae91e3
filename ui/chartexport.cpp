// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartexport.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>

#include "pictureview.h"
#include "tform1.h"

namespace {

const QString PngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString BmpFilter = QStringLiteral("BMP-Bild (*.bmp)");

QString StartFolder(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString FailureReason(const QString& path, const QSaveFile& file) {
  const QFileInfo target(path);
  if (target.isDir()) return QStringLiteral("Unter diesem Namen gibt es schon einen Ordner.");
  const QFileInfo folder(target.absolutePath());
  if (!folder.isDir()) return QStringLiteral("Den Ordner gibt es nicht.");
  QString reason;
  switch (file.error()) {
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
      reason =
          QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden; ist der Datenträger voll?");
      break;
    case QFileDevice::RenameError:
      reason = QStringLiteral("Die vorhandene Datei konnte nicht ersetzt werden.");
      break;
    default:
      reason = folder.isWritable() ? QStringLiteral("Die Datei konnte nicht angelegt werden.")
                                   : QStringLiteral("In diesen Ordner darf nicht geschrieben werden.");
  }
  return reason + QStringLiteral(" (Systemmeldung: %1)").arg(file.errorString());
}

}  // namespace

QString WriteWholeFile(const QString& path, const QByteArray& content) {
  if (QFileInfo(path).isDir()) return QStringLiteral("Unter diesem Namen gibt es schon einen Ordner.");
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit()) return {};
  const QString reason = FailureReason(path, file);
  file.cancelWriting();
  return reason;
}

ChartExport::ChartExport(TForm1& form) : QObject(&form), form_(form), menu_(new QMenu(&form)) {
  menu_->setAccessibleName(QStringLiteral("Diagramm-Menü"));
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
  add(QStringLiteral("Diagramm kopieren"), {}, [this] { form_.Button4->click(); });
  add(QStringLiteral("Löschen"), {}, [this] { form_.Button5->click(); });
  // The window's other commands, so that the menu shows every key there is.
  menu_->addSeparator();
  for (QAction* action : form.actions())
    if (!menu_->actions().contains(action)) menu_->addAction(action);

  form.Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(form.Image1, &QWidget::customContextMenuRequested, this,
          [this](QPoint place) { menu_->popup(form_.Image1->mapToGlobal(place)); });
  auto* open = new QAction(QStringLiteral("Diagramm-Menü öffnen"), this);
  open->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
  connect(open, &QAction::triggered, this,
          [this] { menu_->popup(form_.Image1->mapToGlobal(form_.Image1->rect().center())); });
  form.addAction(open);

  connect(form.Timer4, &QTimer::timeout, this, [this] { measurements_.Record(form_.State()); });
  // The two ways the chart is cleared.
  connect(form.Button5, &QPushButton::clicked, this, [this] { measurements_.Clear(); });
  connect(form.ScrollBar3, &QScrollBar::valueChanged, this, [this] { measurements_.Clear(); });
}

QString ChartExport::AskForFile(const QString& title, const QString& name, const QStringList& filters,
                                QString* chosenFilter) {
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
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter.section(QStringLiteral("*."), 1).chopped(1));
  });
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  folder_ = dialog.directory().absolutePath();
  if (chosenFilter) *chosenFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().constFirst();
}

void ChartExport::SaveChartAs() {
  if (folder_.isEmpty()) folder_ = StartFolder(QStandardPaths::PicturesLocation);
  QString filter;
  const QString path =
      AskForFile(QStringLiteral("Diagramm speichern"), QStringLiteral("Radialgeschwindigkeit.png"),
                 {PngFilter, BmpFilter}, &filter);
  if (path.isEmpty()) return;
  const QString suffix = QFileInfo(path).suffix().toLower();
  const bool bmp = suffix == u"bmp" || (suffix != u"png" && filter == BmpFilter);
  SaveChart(path, bmp ? "BMP" : "PNG");
}

void ChartExport::SaveMeasurementsAs() {
  if (folder_.isEmpty()) folder_ = StartFolder(QStandardPaths::DocumentsLocation);
  const QString path =
      AskForFile(QStringLiteral("Messwerte speichern"), QStringLiteral("Radialgeschwindigkeit.csv"),
                 {QStringLiteral("CSV-Datei (*.csv)")}, nullptr);
  if (!path.isEmpty()) SaveMeasurements(path);
}

bool ChartExport::SaveChart(const QString& path, const char* format) {
  QByteArray content;
  QBuffer buffer(&content);
  buffer.open(QIODevice::WriteOnly);
  form_.Chart().save(&buffer, format);
  return Save(QStringLiteral("Das Diagramm konnte nicht gespeichert werden."), path, content);
}

bool ChartExport::SaveMeasurements(const QString& path) {
  return Save(QStringLiteral("Die Messwerte konnten nicht gespeichert werden."), path,
              MeasurementsCsv(measurements_.Rows(), QLocale().decimalPoint().toStdString()));
}

bool ChartExport::Save(const QString& failure, const QString& path, const QByteArray& content) {
  const QString reason = WriteWholeFile(path, content);
  if (reason.isEmpty()) return true;
  QMessageBox::warning(
      &form_, QStringLiteral("Speichern fehlgeschlagen"),
      QStringLiteral("%1\n\nDatei: %2\n\nGrund: %3").arg(failure, QDir::toNativeSeparators(path), reason));
  return false;
}
