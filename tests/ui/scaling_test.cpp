// SPDX-License-Identifier: GPL-3.0-or-later
// At a scale factor of 2 (run with QT_SCALE_FACTOR=2) the scene and the chart are drawn with
// whole-pixel scaling: every picture pixel becomes a uniform 2 × 2 block, nothing is blurred.

#include <QPixmap>
#include <QTest>

#include "tests/support/widgettestmain.h"
#include "tests/ui/formfixture.h"
#include "ui/widgets/pictureview.h"

namespace {

// The first place where `shown` is not `picture` scaled by two, or an empty string.
QString FirstBlurredPixel(const QImage& picture, const QImage& shown) {
  if (shown.width() < 2 * picture.width() || shown.height() < 2 * picture.height())
    return QStringLiteral("too small");
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb expected = picture.pixel(x, y) | 0xFF000000;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          if ((shown.pixel(2 * x + dx, 2 * y + dy) | 0xFF000000) != expected)
            return QStringLiteral("%1,%2").arg(x).arg(y);
    }
  return {};
}

}  // namespace

class ScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void sceneAndChartStayCrisp() {
    StartedForm form;
    form.Run(&TForm1::Button1Click);
    form.Ticks(200);
    QCOMPARE(form->devicePixelRatio(), 2.0);
    const QImage scene = form->Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(FirstBlurredPixel(form->Surface().Screen(), scene), QString());
    const QImage chart =
        form->Image1->grab(QRect(0, 0, 488, 408)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(FirstBlurredPixel(form->Chart().Picture(), chart), QString());
  }
};

PULSAR_WIDGET_TEST_MAIN(ScalingTest)
#include "scaling_test.moc"
