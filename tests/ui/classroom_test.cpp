// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom additions in the window: zoom steps and their geometry, crisp pictures, controls
// that grow with the zoom and a sharp information page, working controls when zoomed, saving the chart and
// its measurements, refused saves, the remembered view, tooltips and F1. Settings go to a fresh temporary
// folder for every case.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "tests/support/numberformat.h"
#include "tests/support/privatesettings.h"
#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "ui/classroom/chartexport.h"
#include "ui/classroom/chartmenu.h"
#include "ui/classroom/chartprinting.h"
#include "ui/classroom/zoomcontrol.h"
#include "ui/widgets/focusmark.h"
#include "ui/widgets/pictureview.h"
#include "ui/window/windowcommands.h"

namespace {

// Sends the key to the window itself, with Ctrl held by default because the zoom commands are Ctrl
// keys. A count of 0 sends nothing, which the 100 % rows rely on.
void Press(TForm1& form, Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  for (int i = 0; i < times; ++i) QTest::keyClick(&form, key, modifiers);
}

int ShownPercent(TForm1& form) { return form.Zoom().ShownPercent(); }

// Takes in every descendant widget, each rectangle relative to its own parent. The keys are the
// widget pointers, so comparing two of these tables also fails when a child widget was created or
// destroyed in between.
QHash<QWidget*, QRect> Geometries(TForm1& form) {
  QHash<QWidget*, QRect> geometries;
  for (QWidget* widget : form.findChildren<QWidget*>()) geometries.insert(widget, widget->geometry());
  return geometries;
}

// Answers the next message box and hands back its text.
class MessageBoxCatcher {
 public:
  // A message box blocks its caller in an event loop of its own, so the answer has to come from a
  // timer that keeps firing inside that loop. Create the catcher before the call that may raise
  // the box.
  MessageBoxCatcher() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // The cast gives null when nothing modal is open or when the modal window is of another
      // kind, so a file dialog that is open at the same time is left alone.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // Read before accept(), and overwritten by every later box, so the text is that of the
        // latest one.
        text_ = box->text();
        box->accept();
      }
    });
    timer_.start();
  }
  // Empty as long as no box has appeared. The reference follows the member, so a later box changes
  // what it shows.
  const QString& Text() const { return text_; }

 private:
  QTimer timer_;
  QString text_;
};

// Where the scroll bar's style puts one of its parts.
QRect ScrollBarButton(QScrollBar* bar, QStyle::SubControl part) {
  // QScrollBar's own initStyleOption() is protected, so the option is filled by hand. Range, page
  // step, value and orientation decide where the style puts the parts, so they have to match the
  // bar. The result is in the bar's own coordinates, fit for a grabbed picture and for a mouse
  // click alike.
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.subControls = QStyle::SC_All;
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The longest run of dark pixels down one column of `area`.
int TallestDarkColumn(const QImage& image, const QRect& area) {
  // Stays 0 for an empty area, since neither loop then runs.
  int tallest = 0;
  for (int x = area.left(); x <= area.right(); ++x) {
    int run = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      // A pixel counts as dark below the middle grey of 128, and a lighter one ends the run. A
      // column of dark, dark, light, dark gives 2, not 3.
      run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
      tallest = std::max(tallest, run);
    }
  }
  return tallest;
}

// Asks the style for the circle's rectangle in the button's own coordinates. The option is built
// from the widget's present state, so the answer has to be fetched again after a zoom.
QRect RadioIndicator(QRadioButton* radio) {
  QStyleOptionButton option;
  option.initFrom(radio);
  option.text = radio->text();
  return radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
}

}  // namespace

// Qt Test runs the private slots one by one, and a test with a matching _data slot once for each
// row of it. Most tests start a window of their own and drive it with keys, clicks or handlers,
// then compare widgets, pictures or files. Windows started within one test share settings_, which
// is how the tests of remembered state imitate a restart.
class ClassroomTest : public QObject {
  Q_OBJECT

  PrivateSettings settings_;

 private slots:
  void initTestCase() {
    PrivateSettings::UseTestNames();
    SetDecimalSeparator(',');  // the German number format, as the measurements expect
  }
  // Qt Test calls this before every test and before every data row. Without it a zoom or full
  // screen remembered by one case would open the next case's window, and the checks that begin at
  // 100 % would fail.
  void init() { settings_.Renew(); }

  // The expected places are written out as numbers, so the test does not repeat the window's own
  // arithmetic. The row for 100 % takes them from the layout table.
  void zoomSteps_data() {
    QTest::addColumn<int>("plusPresses");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QRect>("scene");
    QTest::addColumn<QRect>("chart");
    QTest::addColumn<QRect>("start");  // on the control panel
    QTest::addColumn<int>("startFont");
    // Edges are scaled and rounded half to even: 417 · 2.5 = 1042.5 gives 1042.
    QTest::newRow("100") << 0 << 100 << QSize(ClientWidth, ClientHeight) << LaidOutPlace("Panel1")
                         << LaidOutPlace("Image1") << LaidOutPlace("Button1")
                         << LaidOut("Button1").fontPixels;
    QTest::newRow("125") << 1 << 125 << QSize(1271, 891) << QRect(10, 10, 625, 850)
                         << QRect(650, 10, 610, 511) << QRect(420, 25, 161, 31) << 16;
    // A width is the difference of two rounded edges. The start button reaches from 336 to 465 at
    // 100 %: 465 · 1.5 = 697.5 gives 698, less the left edge 504 makes 194. The font rounds the
    // same way, 13 · 1.5 = 19.5 to 20.
    QTest::newRow("150") << 2 << 150 << QSize(1526, 1070) << QRect(12, 12, 750, 1020)
                         << QRect(780, 12, 732, 614) << QRect(504, 30, 194, 38) << 20;
    QTest::newRow("200") << 3 << 200 << QSize(2034, 1426) << QRect(16, 16, 1000, 1360)
                         << QRect(1040, 16, 976, 818) << QRect(672, 40, 258, 50) << 26;
    // Here the halves fall to the even number below: the font's 13 · 2.5 = 32.5 gives 32, and the
    // button's right edge 465 · 2.5 = 1162.5 gives 1162, so its width is 1162 − 840 = 322.
    QTest::newRow("250") << 4 << 250 << QSize(2542, 1782) << QRect(20, 20, 1250, 1700)
                         << QRect(1300, 20, 1220, 1022) << QRect(840, 50, 322, 62) << 32;
    QTest::newRow("300") << 5 << 300 << QSize(3051, 2139) << QRect(24, 24, 1500, 2040)
                         << QRect(1560, 24, 1464, 1227) << QRect(1008, 60, 387, 75) << 39;
    // Five presses reach 300 %, and the remaining two must change nothing.
    QTest::newRow("no step beyond 300") << 7 << 300 << QSize(3051, 2139) << QRect(24, 24, 1500, 2040)
                                        << QRect(1560, 24, 1464, 1227) << QRect(1008, 60, 387, 75) << 39;
  }

  void zoomSteps() {
    QFETCH(int, plusPresses);
    QFETCH(int, percent);
    StartedForm form;
    // Taken before the first key press, as the reference for the return to 100 % below.
    const QHash<QWidget*, QRect> plain = Geometries(*form);
    Press(*form, Qt::Key_Plus, plusPresses);
    QCOMPARE(ShownPercent(*form), percent);
    // QTEST compares with the column of that name in the current row.
    QTEST(form->Panel1->parentWidget()->size(), "content");
    QTEST(form->Panel1->geometry(), "scene");
    QTEST(form->Image1->geometry(), "chart");
    QTEST(form->Button1->geometry(), "start");
    QTEST(form->Button1->font().pixelSize(), "startFont");
    QCOMPARE(form->Panel1->Scale(), percent / 100.0);

    // Ctrl+0 gives every control its place at 100 % back exactly.
    Press(*form, Qt::Key_0);
    QCOMPARE(ShownPercent(*form), 100);
    QCOMPARE(Geometries(*form), plain);
    QCOMPARE(form->Button1->font().pixelSize(), 13);
  }

  void zoomKeys() {
    StartedForm form;
    // Ctrl and the equals key zoom in as well, since plus is the shifted equals key on many
    // keyboards. Two presses go from 100 over 125 to 150.
    Press(*form, Qt::Key_Equal, 2);
    QCOMPARE(ShownPercent(*form), 150);
    Press(*form, Qt::Key_Minus);
    QCOMPARE(ShownPercent(*form), 125);
    // The first press goes from 125 to 100, and the other two find no smaller step.
    Press(*form, Qt::Key_Minus, 3);
    QCOMPARE(ShownPercent(*form), 100);
  }

  void picturesAreExactBlocksAt200() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form.Ticks(300);  // an anti-aliased curve across the chart
    // At 200 % every picture pixel becomes a block of 2 by 2, so the view can be compared pixel
    // for pixel. A step such as 125 % has no such whole blocks.
    Press(*form, Qt::Key_Plus, 3);
    QCOMPARE(ShownPercent(*form), 200);
    const struct {
      PictureView* view;
      QImage picture;
    } shown[] = {{form->Image1, form->Chart().Picture()}, {form->Panel1, form->Surface().Screen()}};
    for (const auto& [view, picture] : shown) {
      // Images of different formats compare as unequal whatever they show, so the grab is brought
      // to RGB32 first.
      const QImage grabbed = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QImage expected = picture.scaled(picture.size() * 2);  // nearest pixel, no smoothing
      // The view may be larger than its doubled picture, so the comparison is limited to the
      // picture's part. The chart's view is 976 by 818 at 200 %, while its picture of 488 by 408
      // doubles to 976 by 816, which leaves two rows out.
      QCOMPARE(grabbed.copy(QRect(QPoint(0, 0), expected.size())), expected);
    }
  }

  // Zoomed, the scroll bars' arrows, the radio buttons' circles and the focus ring grow with the
  // content, and the selected radio button shows a solid dot.
  void controlsGrowWithTheZoom_data() {
    QTest::addColumn<int>("plusPresses");
    QTest::addColumn<double>("factor");
    QTest::newRow("200 %") << 3 << 2.0;
    QTest::newRow("300 %") << 5 << 3.0;
  }

  void controlsGrowWithTheZoom() {
    QFETCH(int, plusPresses);
    QFETCH(double, factor);
    StartedForm form;
    // Measured before the zoom, because the style reports the enlarged circle afterwards.
    const QSize plainIndicator = RadioIndicator(form->RadioButton1).size();
    Press(*form, Qt::Key_Plus, plusPresses);

    // The arrow of a button is 8 pixels high at 100 %: its tallest column of dark pixels, away
    // from the button's edges.
    for (QScrollBar* bar : {form->ScrollBar1, form->ScrollBar3, form->ScrollBar4}) {
      const QImage shown = bar->grab().toImage();
      const QRect button = ScrollBarButton(bar, QStyle::SC_ScrollBarSubLine);
      // The inset grows with the zoom as the button's edge does, 4 pixels at 200 % and 6 at 300 %.
      // Otherwise a dark edge could pass for a tall arrow.
      const int edge = static_cast<int>(2 * factor);
      // Two pixels of leeway for rounding and soft edges: at least 14 at 200 % and 22 at 300 %. An
      // arrow left at its plain 8 pixels fails both.
      QVERIFY2(TallestDarkColumn(shown, button.adjusted(edge, edge, -edge, -edge)) >= 8 * factor - 2,
               qPrintable(bar->accessibleName()));
      // The arrow button is where it is drawn.
      const int before = bar->value();
      // Clicks the middle of the rectangle that was just searched for the arrow. A step of exactly
      // one down shows that the mouse finds the button there too, and not at its unzoomed place.
      QTest::mouseClick(bar, Qt::LeftButton, {}, button.center());
      QCOMPARE(bar->value(), before - 1);
    }

    // The circle grows; the selected one has a solid black dot, the other none.
    for (QRadioButton* radio : {form->RadioButton1, form->RadioButton2}) {
      const QRect indicator = RadioIndicator(radio);
      // One pixel less is accepted for rounding.
      QVERIFY(indicator.width() >= plainIndicator.width() * factor - 1);
      const QImage shown = radio->grab().toImage().convertToFormat(QImage::Format_RGB32);
      // Counts pure black alone, so the greys of a smoothed outline do not add up to a dot.
      int black = 0;
      for (int y = indicator.top(); y <= indicator.bottom(); ++y)
        for (int x = indicator.left(); x <= indicator.right(); ++x)
          black += (shown.pixel(x, y) & 0xFFFFFF) == 0;
      // The dot is an area, so the least count grows with the square of the zoom: 12 pixels at 200
      // % and 27 at 300 %.
      if (radio->isChecked())
        QVERIFY2(black >= 3 * factor * factor, qPrintable(QString::number(black)));
      else
        QCOMPARE(black, 0);
    }

    // The focus ring: yellow, then black, each as wide as at 100 % times the zoom.
    form->Button1->setFocus();
    // Grabs the parent over the button's rectangle instead of the button, so that whatever the
    // parent or a sibling paints there is in the picture too.
    const QImage ring = form->Button1->parentWidget()->grab(form->Button1->geometry()).toImage();
    const int middle = ring.height() / 2;
    const int yellow = static_cast<int>(FocusMark::OuterWidth * factor);
    const int black = static_cast<int>(FocusMark::InnerWidth * factor);
    // Walks inwards from the left edge at half height, where no corner disturbs the two bands. The
    // colours must match exactly, so a smoothed edge between yellow and black fails.
    for (int x = 0; x < yellow + black; ++x)
      QCOMPARE(ring.pixel(x, middle) & 0xFFFFFF, x < yellow ? 0xFFFF00u : 0x000000u);
  }

  // At 100 % the information page is its picture as it is; zoomed it is drawn from the picture
  // three times as large, smoothed down to the zoom's size, never blown up from the page's pixels.
  void informationPageIsSharpAtEveryStep() {
    StartedForm form;
    const QImage page = QImage(QStringLiteral(":/assets/info.jpg")).convertToFormat(QImage::Format_RGB32);
    const QImage fine = QImage(QStringLiteral(":/assets/info_3x.png")).convertToFormat(QImage::Format_RGB32);
    // The page has to be open before its picture can be grabbed. It stays open through all the
    // steps below.
    QTest::keyClick(form.form.get(), Qt::Key_F1);
    QVERIFY(form->Panel3->isVisible());
    for (std::size_t step = 0; step < ZoomControl::Steps.size(); ++step) {
      // Going back to 100 % first makes the index equal to the number of presses: index 0 is 100
      // %, and index 3 is three presses, 200 %.
      Press(*form, Qt::Key_0);
      Press(*form, Qt::Key_Plus, static_cast<int>(step));
      const double factor = ZoomControl::Steps[step] / 100.0;
      const QImage shown = form->Image5->grab().toImage().convertToFormat(QImage::Format_RGB32);
      // toAlignedRect() rounds outwards, so a fraction of a pixel counts as a whole one: a width
      // of 501 at 125 % would be 626.25 and give 627.
      const QSize pageSize =
          QRectF(0, 0, page.width() * factor, page.height() * factor).toAlignedRect().size();
      // At 100 % the plain picture itself is expected. At every other step the large one is scaled
      // the same way here, so a page stretched from the plain picture shows as a difference.
      const QImage expected =
          factor == 1 ? page : fine.scaled(pageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      // The widget's edges are rounded by another rule than the picture's size, so the two may
      // differ by a pixel. The check below allows one missing pixel in each direction, and the
      // shared part must then be identical.
      const QRect common = shown.rect() & expected.rect();
      QVERIFY2(common.width() >= pageSize.width() - 1 && common.height() >= pageSize.height() - 1,
               qPrintable(QString::number(ZoomControl::Steps[step])));
      QVERIFY2(shown.copy(common) == expected.copy(common),
               qPrintable(QString::number(ZoomControl::Steps[step])));
    }
  }

  void clickAndKeysWorkZoomed_data() {
    QTest::addColumn<int>("plusPresses");
    QTest::newRow("100 %") << 0;
    QTest::newRow("200 %") << 3;
  }

  void clickAndKeysWorkZoomed() {
    QFETCH(int, plusPresses);
    StartedForm form;
    Press(*form, Qt::Key_Plus, plusPresses);
    auto* scroller = static_cast<QScrollArea*>(form->centralWidget());
    // At 200 % the content is 2034 by 1426 pixels and may not fit into the window, so the button
    // is scrolled into view. This has to come before its place is worked out, since scrolling
    // moves it.
    scroller->ensureWidgetVisible(form->Button1);
    // Through the window, so the click finds its button by place.
    const QPoint place = form->Button1->mapTo(form.form.get(), form->Button1->rect().center());
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, place);
    QVERIFY(form->Timer4->isActive());
    QCOMPARE(form->State().StartCount, 1);

    // The keyboard is tried on a control of its own: one step to the right takes the value from 45
    // to 46, and the readout beside it has to follow.
    form->ScrollBar1->setFocus();
    QTest::keyClick(form->ScrollBar1, Qt::Key_Right);
    QCOMPARE(form->ScrollBar1->value(), 46);
    QCOMPARE(form->Edit1->text(), QStringLiteral("46"));
  }

  // PNG and BMP keep every pixel, so the file can be compared exactly. JPEG loses detail, and its
  // files are checked by their first bytes further down.
  void savedChartEqualsThePicture_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << QStringLiteral("Radialgeschwindigkeit.png") << QByteArray("PNG");
    QTest::newRow("BMP") << QStringLiteral("Radialgeschwindigkeit.bmp") << QByteArray("BMP");
  }

  void savedChartEqualsThePicture() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form.Ticks(200);
    Press(*form, Qt::Key_Plus, 3);  // the file holds the picture, whatever the zoom
    const QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QVERIFY(form->Export().SaveChart(path));
    const QImage saved(path, format.constData());
    // The picture's own size, although the view is at 200 % and shows it as 976 by 816.
    QCOMPARE(saved.size(), QSize(488, 408));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), form->Chart().Picture());
  }

  // A known suffix decides the type whatever the filter says, and the typed spelling is kept, as
  // with Tafel.JPEG. Without a suffix the filter decides and adds its own. An unknown suffix is
  // refused rather than replaced.
  void chartFileTypeFollowsTheName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");  // 0 PNG, 1 BMP, 2 JPEG
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("magic");  // the file's first bytes; empty: refused
    const QByteArray png("\x89PNG\r\n\x1a\n"), bmp("BM"), jpeg("\xff\xd8\xff");
    QTest::newRow("jpg") << QStringLiteral("Tafel.jpg") << 0 << QStringLiteral("Tafel.jpg") << jpeg;
    QTest::newRow("JPEG under the BMP filter")
        << QStringLiteral("Tafel.JPEG") << 1 << QStringLiteral("Tafel.JPEG") << jpeg;
    QTest::newRow("png under the JPEG filter")
        << QStringLiteral("Tafel.png") << 2 << QStringLiteral("Tafel.png") << png;
    QTest::newRow("no suffix, PNG") << QStringLiteral("Tafel") << 0 << QStringLiteral("Tafel.png") << png;
    QTest::newRow("no suffix, BMP") << QStringLiteral("Tafel") << 1 << QStringLiteral("Tafel.bmp") << bmp;
    QTest::newRow("no suffix, JPEG") << QStringLiteral("Tafel") << 2 << QStringLiteral("Tafel.jpg") << jpeg;
    QTest::newRow("gif") << QStringLiteral("Tafel.gif") << 0 << QStringLiteral("Tafel.gif") << QByteArray();
  }

  // Through the save dialog as a user fills it in: a name and a file type.
  void chartFileTypeFollowsTheName() {
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, saved);
    QFETCH(QByteArray, magic);
    StartedForm form;
    const QTemporaryDir folder;
    bool answered = false;
    // Asked again until the dialog is there: a loaded machine may run the first check before it is.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // The timer keeps firing while the dialog is open, and the simulated keys may let it fire
      // again in the middle, so the dialog is filled in once.
      if (!dialog || answered) return;
      answered = true;
      // A failed check below must not leave the dialog waiting.
      const auto closed = qScopeGuard([dialog] {
        if (dialog->isVisible()) dialog->reject();
      });
      // The two names searched here belong to the widgets of Qt's own file dialog. A dialog drawn
      // by the system has no such children.
      auto* type = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      QVERIFY(filter < type->count());
      type->setFocus();
      // Moves down from the first entry by as many keys as the filter's index, and the comparison
      // after it confirms both the starting point and the order.
      for (int i = 0; i < filter; ++i) QTest::keyClick(type, Qt::Key_Down);
      QCOMPARE(type->currentIndex(), filter);
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name->setText(folder.filePath(typed));
      QTest::keyClick(name, Qt::Key_Return);
    });
    answer.start();
    // Needed for the refused name, where a message box would otherwise wait for ever. In the other
    // rows it finds nothing to answer.
    const MessageBoxCatcher catcher;
    // The save command runs the dialog to its end before this call returns, so the flag and the
    // folder can be checked straight after it.
    QTest::keyClick(form.form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answered);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    if (magic.isEmpty()) {
      QVERIFY2(catcher.Text().contains(QStringLiteral("JPEG (.jpg, .jpeg)")), qPrintable(catcher.Text()));
      QVERIFY(files.isEmpty());
      return;
    }
    // Compares the whole list, so a second file under another name fails as well as a missing one.
    QCOMPARE(files, QStringList{saved});
    QFile file(folder.filePath(saved));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll().startsWith(magic), qPrintable(saved));
  }

  // Every file dialog opens in the folder a file was last saved in, after a restart too; a folder
  // that has gone since gives way to the first one again.
  void fileDialogsOpenWhereTheLastFileWent() {
    const QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("Klasse 9b"));
    QVERIFY(QDir().mkpath(saved));
    // Presses keys in the next file dialog, typing `name` if there is one, and says where it opened.
    const auto answer = [](TForm1& form, const char* command, const QString& name) {
      QString opened;
      // The command below blocks in the dialog, so the answer is queued beforehand and runs in the
      // dialog's event loop. It captures by reference, which holds because the dialog is over
      // before this function returns.
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Read before a name is typed, so it is the folder the dialog opened in. It stays empty if
        // no file dialog came up.
        opened = dialog->directory().absolutePath();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // An empty name only looks: the dialog is cancelled, nothing is saved and the remembered
        // folder stays.
        if (name.isEmpty()) {
          dialog->reject();
          return;
        }
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
      });
      form.Commands().Action(QString::fromLatin1(command))->trigger();
      return opened;
    };
    {
      StartedForm form;
      const QString first = answer(*form, "saveChart", saved + QStringLiteral("/Tafel.png"));
      QVERIFY(!first.isEmpty());
      QVERIFY(QFileInfo::exists(saved + QStringLiteral("/Tafel.png")));
      // Two other commands, though the folder was set by saving the chart: they share one
      // remembered folder.
      for (const char* command : {"saveMeasurements", "saveChartWithAxes"})
        QCOMPARE(answer(*form, command, {}), saved);
    }
    {
      // The first window is gone by now, so the folder can come only from what was stored.
      StartedForm again;
      QCOMPARE(answer(*again, "saveChart", {}), saved);
    }
    QVERIFY(QDir(saved).removeRecursively());
    StartedForm third;
    QVERIFY(answer(*third, "saveChart", {}) != saved);
  }

  void measurementsOfTwoRuns() {
    StartedForm form;
    ChartExport* exporter = &form->Export();
    for (const int run : {1, 2}) {
      form.Run(&TForm1::Button1Click);
      // Each tick adds one row, so the runs leave 100 and 5 rows. The different lengths show that
      // the second run is appended to the first and does not replace it.
      form.Ticks(run == 1 ? 100 : 5);
      QCOMPARE(form->Chart().Measurements().Rows().back().run, run);
    }
    // Ends the second run, so that no further tick adds a row while the file is written and
    // compared.
    form.Run(&TForm1::Button3Click);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Messwerte.csv"));
    QVERIFY(exporter->SaveMeasurements(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));  // the byte-order mark
    // Skips the three bytes of the mark. The last line ends in a line break too, and
    // SkipEmptyParts drops the empty piece behind it.
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), static_cast<qsizetype>(form->Chart().Measurements().Rows().size() + 1));
    QCOMPARE(lines.size(), 100 + 5 + 1);
    // German number format under de_DE.
    QVERIFY(lines[0].startsWith(QStringLiteral("Lauf;Zeit seit Start des Laufs (h);")));
    QVERIFY(lines[1].startsWith(QStringLiteral("1;0,0310;")));
    QVERIFY(lines[1].contains(QStringLiteral(";schwarz;1;0,015708;")));
    // The time starts again with each run: one tick is 0,0310 h, so the fifth tick of run 2 stands
    // at 5 · 0,0310 = 0,1550.
    QVERIFY(lines.last().startsWith(QStringLiteral("2;0,1550;")));
    QVERIFY(lines.last().contains(QStringLiteral(";blau;5;")));

    // Both ways of clearing the chart clear the measurements.
    form->Button5->click();
    QVERIFY(form->Chart().Measurements().Rows().empty());
    // The first clearing left nothing, so a fresh row is needed to show that the second way clears
    // as well.
    form.Run(&TForm1::Button1Click);
    form.Ticks(1);
    QVERIFY(!form->Chart().Measurements().Rows().empty());
    // Moving this scroll bar clears the chart. The value must differ from the present one, because
    // setValue() signals nothing when the value stays the same.
    form->ScrollBar3->setValue(40);
    QVERIFY(form->Chart().Measurements().Rows().empty());
  }

  void refusedSaveChangesNothing_data() {
    QTest::addColumn<QString>("target");  // below the temporary folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("a name that is a folder") << QStringLiteral("Ordner.png") << QStringLiteral("Ordner");
    QTest::newRow("a folder that is a file")
        << QStringLiteral("Datei.txt/Diagramm.png") << QStringLiteral("Den Ordner gibt es nicht");
  }

  void refusedSaveChangesNothing() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form.Ticks(100);
    form.Run(&TForm1::Button3Click);  // else the run goes on under the message box
    const QTemporaryDir folder;
    // Both obstacles are set up for every row, whichever the target runs into, so the count of two
    // entries at the end holds for both.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Ordner.png")));
    QFile file(folder.filePath(QStringLiteral("Datei.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("bleibt") == 6);
    // Closed so that the bytes are on disk and the same object can be opened for reading at the
    // end.
    file.close();
    const QImage chartBefore = form->Chart().Picture();
    // Hidden entries are included, so a temporary file left behind by a refused save is noticed
    // too.
    const QStringList filesBefore = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);

    const QString path = folder.filePath(target);
    const MessageBoxCatcher catcher;
    QVERIFY(!form->Export().SaveChart(path));
    QVERIFY2(catcher.Text().contains(QDir::toNativeSeparators(path)), qPrintable(catcher.Text()));
    QVERIFY2(catcher.Text().contains(reason), qPrintable(catcher.Text()));
    QVERIFY(catcher.Text().startsWith(QStringLiteral("Das Diagramm konnte nicht gespeichert werden.")));
    QVERIFY(!form->Export().SaveMeasurements(path));
    // Each of the three refusals opens with a sentence of its own, so the text of the box before
    // cannot pass for this one.
    QVERIFY(catcher.Text().startsWith(QStringLiteral("Die Messwerte konnten nicht gespeichert werden.")));
    // Printing into a PDF file: the same whole file or none.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QVERIFY(!form->Printing().PrintTo(printer));
    QVERIFY2(
        catcher.Text().startsWith(QStringLiteral("Das Diagramm konnte nicht in die Datei gedruckt werden.")),
        qPrintable(catcher.Text()));
    QVERIFY(catcher.Text().contains(reason));

    QCOMPARE(form->Chart().Picture(), chartBefore);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), filesBefore);
    QVERIFY(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name).size() == 2);
    // The refused save must not have written into the folder that bears the file's name either.
    QVERIFY(QDir(folder.filePath(QStringLiteral("Ordner.png"))).isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("bleibt"));
  }

  // The name has the measurements' own suffix here, so the folder in its place is what stands in
  // the way.
  void refusedMeasurementsSaySo() {
    StartedForm form;
    const QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Messwerte.csv")));
    const MessageBoxCatcher catcher;
    QVERIFY(!form->Export().SaveMeasurements(folder.filePath(QStringLiteral("Messwerte.csv"))));
    QVERIFY2(catcher.Text().startsWith(QStringLiteral("Die Messwerte konnten nicht gespeichert werden.")),
             qPrintable(catcher.Text()));
  }

  void viewIsRemembered() {
    {
      // The window is destroyed at the end of this block, before the next one starts, as when the
      // program is closed and opened again.
      StartedForm form;
      Press(*form, Qt::Key_Plus, 2);
      QTest::keyClick(form.form.get(), Qt::Key_F11);
      // The window system may switch to full screen with a delay, so the check is repeated until
      // it holds or time runs out.
      QTRY_VERIFY(form->isFullScreen());
    }
    StartedForm again;
    QTRY_VERIFY(again->isFullScreen());
    QTest::keyClick(again.form.get(), Qt::Key_F11);
    QTRY_VERIFY(!again->isFullScreen());
    QCOMPARE(ShownPercent(*again), 150);  // the zoom outside full screen
    // The scene is 500 pixels wide at 100 %, so 150 % makes it 750. The remembered zoom has
    // reached the layout and not just the number shown.
    QCOMPARE(again->Panel1->width(), 750);
  }

  void readOnlyHomeRemembersNothing() {
    // Comes before the first window, so that nothing can be stored. The zoom must still work for
    // as long as that window is open, and the next one starts at 100 %.
    settings_.BlockFolder();
    {
      StartedForm form;
      Press(*form, Qt::Key_Plus, 3);
      QCOMPARE(ShownPercent(*form), 200);
    }
    StartedForm again;
    QCOMPARE(ShownPercent(*again), 100);
    QCOMPARE(again->Panel1->geometry(), LaidOutPlace("Panel1"));
  }

  void everyControlHasATooltip() {
    StartedForm form;
    QList<QWidget*> controls{form->Panel1, form->Image1};
    // The information page's words for screen readers bring scroll bars of their own, never seen.
    const auto inWords = [](const QWidget* widget) {
      // Starts at the widget itself and climbs to the top, so a text view and everything inside it
      // are left out.
      for (; widget; widget = widget->parentWidget())
        if (qobject_cast<const QTextEdit*>(widget)) return true;
      return false;
    };
    // Searches below the widget that holds the content, which leaves out the scroll bars of the
    // surrounding scroll area.
    for (QWidget* widget : form->Panel1->parentWidget()->findChildren<QWidget*>())
      if ((qobject_cast<QAbstractButton*>(widget) || qobject_cast<QScrollBar*>(widget) ||
           qobject_cast<QLineEdit*>(widget)) &&
          !inWords(widget))
        controls.append(widget);
    // The count is checked before the tooltips, so a control that the search misses cannot slip
    // through. A new button, scroll bar or readout has to be added here.
    QCOMPARE(controls.size(), 2 + 12 + 3 + 3);  // pictures, buttons, scroll bars, readouts
    for (QWidget* control : controls)
      QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
    // The scroll bars say their range.
    QVERIFY(form->ScrollBar1->toolTip().contains(QStringLiteral("−90° bis 90°")));
    // The inclination as the information page explains it.
    QVERIFY(form->ScrollBar1->toolTip().contains(QStringLiteral("gegen die Himmelsebene")));
    QCOMPARE(form->Button4->toolTip(), QStringLiteral("Diagramm in die Zwischenablage kopieren"));
    QVERIFY(form->ScrollBar3->toolTip().contains(QStringLiteral("0,00")));
    QVERIFY(form->ScrollBar3->toolTip().contains(QStringLiteral("0,70")));
    QVERIFY(form->ScrollBar4->toolTip().contains(QStringLiteral("0° bis 360°")));
  }

  // Tests, menus and other programs find a command by its id; each has one of its own.
  void everyCommandHasAnId() {
    StartedForm form;
    // What the keys reach and what the chart's menu lists.
    QSet<QAction*> commands;
    // An action that both has a key and stands in the menu turns up in both lists, and the set
    // keeps it once.
    for (QAction* action : form->actions() + form->Menu().Menu()->actions())
      if (!action->isSeparator()) commands.insert(action);
    QSet<QString> ids;
    for (QAction* action : commands) {
      QVERIFY2(!action->objectName().isEmpty(), qPrintable(action->text()));
      ids.insert(action->objectName());
      QCOMPARE(form->Commands().Action(action->objectName()), action);
    }
    // Two commands with the same id would leave fewer ids than commands.
    QCOMPARE(ids.size(), commands.size());
    // One more than the 22 names the next test expects in the menu. A new command changes this
    // number.
    QCOMPARE(ids.size(), 23);
  }

  void chartMenuOffersEveryCommandByName() {
    StartedForm form;
    QMenu* menu = form->Menu().Menu();
    QTest::keyClick(form.form.get(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu->isVisible());
    QStringList names;
    // Reads the names the way a screen reader gets them, not from the actions. Entries without a
    // name, such as separators, are skipped.
    QAccessibleInterface* const shown = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; i < shown->childCount(); ++i)
      if (const QString name = shown->child(i)->text(QAccessible::Name); !name.isEmpty()) names << name;
    const QStringList expected{QStringLiteral("Diagramm speichern …"),
                               QStringLiteral("Diagramm mit Achsen speichern …"),
                               QStringLiteral("Messwerte speichern …"),
                               QStringLiteral("Diagramm kopieren"),
                               QStringLiteral("Löschen"),
                               QStringLiteral("Drucken …"),
                               QStringLiteral("Arbeitsblatt drucken …"),
                               QStringLiteral("Kurve ablesen: Punkt zurück"),
                               QStringLiteral("Kurve ablesen: Punkt vor"),
                               QStringLiteral("Kurve ablesen: voriger Höchst- oder Tiefstwert"),
                               QStringLiteral("Kurve ablesen: nächster Höchst- oder Tiefstwert"),
                               QStringLiteral("Startwerte"),
                               QStringLiteral("Alles auf Anfang"),
                               QStringLiteral("Zeitlupe"),
                               QStringLiteral("Vergrößern"),
                               QStringLiteral("Verkleinern"),
                               QStringLiteral("Originalgröße"),
                               QStringLiteral("Vollbild ein oder aus"),
                               QStringLiteral("Erklärungen anzeigen"),
                               QStringLiteral("Tastenkürzel und Hilfe"),
                               QStringLiteral("Diagramm beschreiben"),
                               QStringLiteral("Szene beschreiben")};
    QCOMPARE(names, expected);
    // Copying and clearing are the buttons' commands; everything else has its key.
    for (QAction* action : menu->actions())
      if (!action->isSeparator() && !expected.mid(3, 2).contains(action->text()))
        QVERIFY2(!action->shortcut().isEmpty(), qPrintable(action->text()));
    menu->close();
  }

  // The eccentricity readout and the measurements file take the decimal separator from one
  // source, at start and after the system announces a change of the number format.
  void readoutAndMeasurementsAgree_data() {
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcNumeric");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("readout");
    QTest::newRow("LANG German") << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8") << "0,62";
    QTest::newRow("LANG German, numbers C")
        << QByteArray() << QByteArray("C") << QByteArray("de_DE.UTF-8") << "0.62";
    QTest::newRow("LANG C, numbers German")
        << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray("C") << "0,62";
    QTest::newRow("LC_ALL C over German")
        << QByteArray("C") << QByteArray("de_DE.UTF-8") << QByteArray("de_DE.UTF-8") << "0.62";
    QTest::newRow("LC_ALL German over C")
        << QByteArray("de_DE.UTF-8") << QByteArray("C") << QByteArray("C") << "0,62";
  }

  void readoutAndMeasurementsAgree() {
#ifdef _WIN32
    QSKIP("Windows takes the number format from the user's settings, not from the environment");
#endif
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcNumeric);
    QFETCH(QByteArray, lang);
    QFETCH(QString, readout);
    // Kept so that the process gets its own environment back at the end.
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_NUMERIC"), qgetenv("LANG")};
    const auto setLocale = [](const QByteArray& all, const QByteArray& numeric, const QByteArray& language) {
      const std::pair<const char*, const QByteArray*> variables[] = {
          {"LC_ALL", &all}, {"LC_NUMERIC", &numeric}, {"LANG", &language}};
      for (const auto& [name, value] : variables) {
        // Removed instead of set to nothing, so that the next variable in the order decides.
        if (value->isEmpty())
          qunsetenv(name);
        else
          qputenv(name, *value);
      }
    };
    // Saves a file and returns one number from it as text. An empty string stands for a failed
    // save or read and matches none of the expected values. At least one tick must have run, or
    // there is no row to read.
    const auto csvNumber = [](ChartExport& exporter) {
      const QTemporaryDir folder;
      const QString path = folder.filePath(QStringLiteral("Messwerte.csv"));
      if (!exporter.SaveMeasurements(path)) return QString();
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) return QString();
      const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
      // With a decimal comma the fields are parted by semicolons, otherwise by commas, so the row
      // itself tells which to split at.
      const QChar separator = lines[1].count(u';') > 0 ? u';' : u',';
      return lines[1].section(separator, 8, 8);  // the model time of the first tick
    };

    // Set before the window is created, because the window takes the number format at its start.
    setLocale(lcAll, lcNumeric, lang);
    {
      StartedForm form;
      form.Run(&TForm1::Button1Click);
      form.Ticks(1);
      QCOMPARE(form->Edit3->text(), readout);
      // The expected number borrows its separator from the readout: the second character of 0,62
      // is the comma, which gives 0,015708, and 0.62 gives 0.015708.
      QCOMPARE(csvNumber(form->Export()), QString(u'0' + readout[1] + QStringLiteral("015708")));

      // Then the other way round, while the window is open.
      const QString other =
          readout == QStringLiteral("0,62") ? QStringLiteral("0.62") : QStringLiteral("0,62");
      // LC_ALL alone decides here, since the other two are removed.
      setLocale(other == QStringLiteral("0,62") ? "de_DE.UTF-8" : "C", {}, {});
      QEvent change(QEvent::LocaleChange);
      // Changing the environment announces nothing by itself, so the event is delivered by hand.
      // sendEvent() returns after it has been handled, and the readout can be checked at once.
      QApplication::sendEvent(form.form.get(), &change);
      QCOMPARE(form->Edit3->text(), other);
      QCOMPARE(csvNumber(form->Export()), QString(u'0' + other[1] + QStringLiteral("015708")));
    }
    setLocale(saved[0], saved[1], saved[2]);
  }

  void f1OpensTheInformationPage() {
    StartedForm form;
    QTest::keyClick(form.form.get(), Qt::Key_F1, Qt::NoModifier);
    QVERIFY(form->Panel3->isVisible());
  }
};

PULSAR_WIDGET_TEST_MAIN(ClassroomTest)
#include "classroom_test.moc"
