// SPDX-License-Identifier: GPL-3.0-or-later
// The printed page as another program reads it: the window prints to a PDF file through a
// printer set to PDF output, as the print dialog's "Drucken in Datei" does, and poppler's
// pdftotext and pdftoppm read the file back.

#include <QDate>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "ui/classroom/chartprinting.h"
#include "view/chart.h"

namespace {

// What the tool printed; nothing when it failed.
std::optional<QByteArray> Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return std::nullopt;
  return process.readAllStandardOutput();
}

}  // namespace

class PrintingE2eTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    for (const char* tool : {"pdftotext", "pdftoppm", "pdfinfo"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1 is missing (package poppler-utils)").arg(QLatin1String(tool))));
  }

  void printedPdfHoldsTheChartAndItsCaption() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form->Timer4->stop();
    form.Ticks(300);
    form.Run(&TForm1::Button1Click);  // a second run, in blue
    form->Timer4->stop();
    form.Ticks(100);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("diagramm.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(form->Printing().PrintTo(printer));

    const QString info = QString::fromUtf8(Output(QStringLiteral("pdfinfo"), {pdf}).value_or(""));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Page size:       595 x 842 pts (A4)")), qPrintable(info));

    // pdftotext keeps the words; lines may be broken or joined differently.
    const QString text =
        QString::fromUtf8(Output(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).value_or(""))
            .simplified();
    const QString caption = QStringLiteral(
                                "Inklinationswinkel 45° · Exzentrizität 0,62 · Periastronwinkel 179° · "
                                "Läufe: 2 · %1")
                                .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QVERIFY2(text.contains(caption), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Binär-Pulsar PSR 1913+16: Radialgeschwindigkeit des Pulsars")),
             qPrintable(text));

    // The page as a picture at 72 dpi, where the chart spans the printable width: both curves
    // are there in their colours.
    QVERIFY(Output(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf, folder.filePath(QStringLiteral("seite"))})
                .has_value());
    const QImage page(folder.filePath(QStringLiteral("seite.png")));
    QCOMPARE(page.size(), QSize(595, 842));
    int black = 0, blue = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor colour = page.pixelColor(x, y);
        black += colour.red() < 60 && colour.green() < 60 && colour.blue() < 60;
        // The thin blue curve, blended with the white around it at this size.
        blue += colour.blue() - colour.red() > 40 && colour.blue() - colour.green() > 40;
      }
    QVERIFY2(black > 1000, qPrintable(QString::number(black)));
    QVERIFY2(blue > 50, qPrintable(QString::number(blue)));
  }
};

PULSAR_WIDGET_TEST_MAIN(PrintingE2eTest)
#include "printing_e2e_test.moc"
