// SPDX-License-Identifier: GPL-3.0-or-later
// The printed pages as another program reads them: the window prints to a PDF file through a
// printer set to PDF output, as the print dialog's "Drucken in Datei" does, and poppler's
// pdfinfo, pdfimages, pdftotext and pdftoppm read the file back.

#include <QDate>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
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
    for (const char* tool : {"pdftotext", "pdftoppm", "pdfinfo", "pdfimages"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1 is missing (package poppler-utils)").arg(QLatin1String(tool))));
  }

  // Two runs, the first with a change of its periastron angle: the chart drawn anew, as lines and
  // text with no picture in the file, its numbered axes, the legend with one row per run, the date.
  void printedPdfHoldsTheChartAndItsLegend() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form->Timer4->stop();
    form.Ticks(200);
    form->ScrollBar4->setValue(-160);  // the readout's 20°
    form.Ticks(100);
    form.Run(&TForm1::Button1Click);  // a second run, in blue
    form->Timer4->stop();
    form.Ticks(100);

    const QString pdf = Print(form, PrintedPage::Chart, QStringLiteral("diagramm.pdf"));
    const QString text = Text(pdf);
    for (const QString& expected :
         {QStringLiteral("Binär-Pulsar PSR 1913+16: Radialgeschwindigkeit des Pulsars"),
          QStringLiteral("Lauf 1 (schwarz): Inklinationswinkel 45° · Exzentrizität 0,62 · Periastronwinkel "
                         "179° → 20°"),
          QStringLiteral("Lauf 2 (blau): Inklinationswinkel 45° · Exzentrizität 0,62 · Periastronwinkel 20°"),
          QStringLiteral("Zeit seit dem Start des Laufs in Stunden (h)"),
          QStringLiteral("Geschwindigkeit zum Beobachter in km/s"),

          QStringLiteral("Binär-Pulsar PSR 1913+16 · %1")
              .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))})
      QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
    // The numbers of both axes, each a word of its own.
    const QStringList words = text.split(u' ');
    for (const char* number : {"300", "200", "100", "0", "−100", "−200", "−300", "2", "10", "18", "20"})
      QVERIFY2(words.contains(QString::fromUtf8(number)), number);

    // The page as a picture at 72 dpi: both curves are there in their colours.
    const QImage page = Picture(pdf, 72);
    QCOMPARE(page.size(), QSize(595, 842));
    int black = 0, blue = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor colour = page.pixelColor(x, y);
        black += colour.red() < 60 && colour.green() < 60 && colour.blue() < 60;
        blue += colour.blue() - colour.red() > 40 && colour.blue() - colour.green() > 40;
      }
    QVERIFY2(black > 1000, qPrintable(QString::number(black)));
    QVERIFY2(blue > 50, qPrintable(QString::number(blue)));
  }

  // The worksheet: one A4 page with the introduction, the chart and the four tasks, as text.
  void worksheetIsOneA4PageWithItsTasks() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form->Timer4->stop();
    form.Ticks(700);
    const QString pdf = Print(form, PrintedPage::Worksheet, QStringLiteral("arbeitsblatt.pdf"));
    const QString text = Text(pdf);
    for (const QString& expected :
         {QStringLiteral("Arbeitsblatt: Der Binär-Pulsar PSR 1913+16"), QStringLiteral("1. Umlaufzeit."),
          QStringLiteral("2. Größte Geschwindigkeiten."), QStringLiteral("3. Rechnen."),
          QStringLiteral("4. Vergleich."), QStringLiteral("P = 7,75 h"), QStringLiteral("e = 0,617"),
          QStringLiteral(
              "Lauf 1 (schwarz): Inklinationswinkel 45° · Exzentrizität 0,62 · Periastronwinkel 179°")})
      QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
    Picture(pdf, 100).save(folder_.filePath(QStringLiteral("arbeitsblatt.png")));
  }

 private:
  QTemporaryDir folder_;

  // Prints the page into a PDF file on A4, checks it is one page with no picture in it, and
  // returns its path.
  QString Print(StartedForm& form, PrintedPage kind, const QString& name) {
    const QString pdf = folder_.filePath(name);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!form->Printing().PrintTo(printer, kind)) return {};
    const QString info = QString::fromUtf8(Output(QStringLiteral("pdfinfo"), {pdf}).value_or(""));
    const bool onePage = info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))) &&
                         info.contains(QStringLiteral("Page size:       595 x 842 pts (A4)"));
    // pdfimages lists the pictures in the file under a two-line header: there are none.
    const QStringList images =
        QString::fromUtf8(Output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).value_or(""))
            .split(u'\n', Qt::SkipEmptyParts);
    if (!onePage || images.size() != 2) {
      qWarning("%s\n%s", qPrintable(info), qPrintable(images.join(u'\n')));
      return {};
    }
    return pdf;
  }

  // pdftotext keeps the words; lines may be broken or joined differently.
  static QString Text(const QString& pdf) {
    return QString::fromUtf8(Output(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).value_or(""))
        .simplified();
  }

  QImage Picture(const QString& pdf, int dotsPerInch) {
    const QString base = folder_.filePath(QStringLiteral("seite"));
    if (!Output(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, base}))
      return {};
    return QImage(base + QStringLiteral(".png"));
  }
};

PULSAR_WIDGET_TEST_MAIN(PrintingE2eTest)
#include "printing_e2e_test.moc"
