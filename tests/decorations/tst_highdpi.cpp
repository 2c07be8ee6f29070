// At a device pixel ratio of 2 (run with QT_SCALE_FACTOR=2): the stripes keep their logical rows,
// while ellipse edges and captions are drawn at the device's own resolution, not blown up.
#include "tests/decorations/Fixtures.h"
#include "tests/support/StripeRows.h"

#include <QTest>

using namespace fixtures;

namespace {

// Logical pixels of the area whose device pixels do not all agree: only a drawing made at the
// device's resolution has any.
int splitPixels(const QImage& image, const QRect& area)
{
    int split = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!pixel(image, x, y).isValid())
                ++split;
    return split;
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QWidget probe;
        QCOMPARE(probe.devicePixelRatioF(), 2.0);
    }

    void bannerStripesKeepTheirLogicalRows_data() { addStripeRowsData(bannerStripeRows()); }
    void bannerStripesKeepTheirLogicalRows()
    {
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QFETCH(QColor, colour);
        TBackground banner;
        setupBanner(&banner);
        peerWidget(&banner)->resize(512, 40);
        const QImage image = grab(&banner);
        QCOMPARE(image.size(), QSize(1024, 80));
        for (int y = firstRow; y <= lastRow; ++y)
            for (int x : {0, 300, 511})
                QCOMPARE(pixel(image, x, y), colour);  // both device rows of the logical row
    }

    void linkButtonStripesKeepTheirLogicalRowsAndItsCaptionIsSharp()
    {
        QWidget host;
        auto* link = new TColor95Button(&host);
        setupLinkButton(link);
        markUnpainted(link);
        const QImage image = grab(link);
        QCOMPARE(image.size(), QSize(354, 70));
        QCOMPARE(pixel(image, 1, 1), QColor(152, 24, 152));
        QCOMPARE(pixel(image, 1, 32), QColor(85, 5, 85));
        QCOMPARE(pixel(image, 176, 17), unpainted);
        QVERIFY(splitPixels(image, QRect(QPoint(2, 2), QPoint(174, 32))) > 0);
    }

    void ellipsesAreDrawnAtFullResolution()
    {
        QWidget host;
        auto* red = new TColor95Button(&host);
        setupRedButton(red);
        markUnpainted(red);
        QVERIFY(splitPixels(grab(red), QRect(0, 0, 15, 15)) > 0);

        TPanel panel;
        panel.SetColor(clSilver);
        auto* button = new TShadowButton(&panel);
        setupShadowButton(button, "");
        const QImage image = grab(button);
        QCOMPARE(pixel(image, 30, 10), clYellow);
        QCOMPARE(pixel(image, 60, 15), clBtnShadow);
        QVERIFY(splitPixels(image, QRect(0, 0, 65, 25)) > 0);
    }
};

QTEST_MAIN(HighDpiTest)
#include "tst_highdpi.moc"
