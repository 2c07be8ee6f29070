// The gradient background: its picture at the rows that matter, the cache, and its clicks.
#include "tests/decorations/Fixtures.h"
#include "tests/support/StripeRows.h"

#include <QTest>

using namespace fixtures;

class BackgroundTest : public QObject {
    Q_OBJECT

private:
    // Every column of each row in [firstRow, lastRow] has the colour.
    static void VerifyRows(const QImage& image, int firstRow, int lastRow, const QColor& colour)
    {
        for (int y = firstRow; y <= lastRow; ++y)
            for (int x : {0, image.width() / int(image.devicePixelRatio()) / 2,
                          image.width() / int(image.devicePixelRatio()) - 1}) {
                const QColor got = Pixel(image, x, y);
                QVERIFY2(got == colour, qPrintable(QStringLiteral("row %1, column %2: %3, expected %4")
                                                       .arg(y)
                                                       .arg(x)
                                                       .arg(Describe(got), Describe(colour))));
            }
    }

private slots:
    void bannerRows_data() { addStripeRowsData(bannerStripeRows()); }
    void bannerRows()
    {
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QFETCH(QColor, colour);
        TBackground banner;
        SetupBanner(&banner);
        banner.resize(512, 40);
        VerifyRows(Grab(&banner), firstRow, lastRow, colour);
    }

    void mainAreaRows_data() { addStripeRowsData(mainAreaStripeRows()); }
    void mainAreaRows()
    {
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QFETCH(QColor, colour);
        TBackground area;
        SetupMainArea(&area);
        area.resize(512, 181);
        VerifyRows(Grab(&area), firstRow, lastRow, colour);
    }

    void mainAreaIsGreyThroughoutAndNeverBlack()
    {
        TBackground area;
        SetupMainArea(&area);
        area.resize(512, 181);
        const QImage image = Grab(&area);
        for (int y = 0; y < 181; ++y) {
            const QColor c = Pixel(image, 300, y);
            QVERIFY2(c.isValid() && c.red() == c.green() && c.green() == c.blue() && c.red() >= 128,
                     qPrintable(QStringLiteral("row %1: %2").arg(y).arg(Describe(c))));
        }
    }

    void fillsItsPanelInsideTheEdgeAndBevels()
    {
        // The banner's panel: a single border, raised outer and lowered inner bevel, a 1-pixel ring.
        TPanel panel;
        panel.SetBorderStyle(bsSingle);
        panel.SetBevelOuter(bvRaised);
        panel.SetBorderWidth(1);
        panel.SetBevelInner(bvLowered);
        panel.resize(522, 50);
        auto* banner = new TBackground(&panel);
        QCOMPARE(Align(banner), alClient);
        QVERIFY(isLightweight(banner));
        AlignControls(&panel);
        QCOMPARE(banner->size(), QSize(512, 40));
        QCOMPARE(BoundsRect(banner).topLeft(), QPoint(3, 3));
    }

    void aWiderBackgroundOnlyLengthensTheRows()
    {
        TBackground banner;
        SetupBanner(&banner);
        banner.resize(512, 40);
        Grab(&banner);
        banner.resize(700, 40);
        const QImage image = Grab(&banner);
        QCOMPARE(image.width(), 700);
        QCOMPARE(Pixel(image, 699, 18), QColor(0, 230, 242));
        QCOMPARE(Pixel(image, 699, 39), QColor(0, 0, 90));
    }

    void aTallerBackgroundGetsNewSegments()
    {
        // At 80 rows the segments are 20 rows long, so the blue climbs for seven stripes instead
        // of four: a picture kept from the 40-row banner would show the wrong rows.
        TBackground banner;
        SetupBanner(&banner);
        banner.resize(512, 40);
        Grab(&banner);
        banner.resize(512, 80);
        const QImage image = Grab(&banner);
        const auto expected = lineGradientStripes(80, 3, {clNavy, clBlue, clAqua, clBlue, clNavy}, 4);
        for (const TStripe& s : expected)
            QCOMPARE(Pixel(image, 10, s.Top), s.Color);
        QCOMPARE(Pixel(image, 10, 18), QColor(0, 0, 242));
    }

    void aChangedSettingRepaintsThePicture_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("first key colour") << 0 << 0 << QColor(255, 0, 0);
        QTest::newRow("one segment: flat first colour") << 1 << 39 << QColor(0, 0, 128);
        QTest::newRow("stripes 1 row tall") << 2 << 1 << QColor(0, 0, 141);
        QTest::newRow("plain colour style") << 3 << 20 << QColor(0, 0, 0);
    }
    void aChangedSettingRepaintsThePicture()
    {
        QFETCH(int, setting);
        QFETCH(int, row);
        QFETCH(QColor, colour);
        TBackground banner;
        SetupBanner(&banner);
        banner.resize(512, 40);
        Grab(&banner);  // builds the picture that the change must replace
        switch (setting) {
        case 0:
            banner.BackObj.Gradient.SetColor(1, clRed);
            break;
        case 1:
            banner.BackObj.Gradient.SetColorCount(1);
            break;
        case 2:
            banner.BackObj.Gradient.SetLineSize(1);
            break;
        case 3:
            banner.BackObj.SetBackStyle(bgColor);
            break;
        }
        QCOMPARE(Pixel(Grab(&banner), 100, row), colour);
    }

    void clicks_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left press and release inside runs OnClick")
            << int(Qt::LeftButton) << QPoint(100, 20) << QPoint(400, 5) << 1;
        QTest::newRow("release outside runs nothing")
            << int(Qt::LeftButton) << QPoint(100, 20) << QPoint(100, 45) << 0;
        QTest::newRow("right button runs nothing")
            << int(Qt::RightButton) << QPoint(100, 20) << QPoint(100, 20) << 0;
    }
    void clicks()
    {
        QFETCH(int, button);
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, clicks);
        QWidget host;
        host.resize(600, 60);
        auto* banner = new TBackground(&host);
        SetupBanner(banner);
        banner->setGeometry(0, 0, 512, 40);
        int count = 0;
        QObject* sender = nullptr;
        banner->OnClick = [&](TObject* s) {
            ++count;
            sender = s;
        };
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        Press(banner, pressAt, Qt::MouseButton(button));
        Release(banner, releaseAt, Qt::MouseButton(button));
        QCOMPARE(count, clicks);
        if (clicks)
            QCOMPARE(sender, banner);
    }

    void aBackgroundWithoutHandlerTakesClicksQuietly()
    {
        QWidget host;
        host.resize(520, 190);
        auto* area = new TBackground(&host);
        SetupMainArea(area);
        area->setGeometry(0, 0, 512, 181);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        Click(area, QPoint(50, 50));
        DoubleClick(area, QPoint(50, 50));
        QCOMPARE(Pixel(Grab(area), 50, 0), QColor(128, 128, 128));
    }
};

QTEST_MAIN(BackgroundTest)
#include "tst_background.moc"
