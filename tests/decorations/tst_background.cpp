// The gradient background: its picture at the rows that matter, the cache, and its clicks.
#include "tests/decorations/Fixtures.h"
#include "tests/support/StripeRows.h"

#include <QTest>

using namespace fixtures;

class BackgroundTest : public QObject {
    Q_OBJECT

private:
    // Every column of each row in [firstRow, lastRow] has the colour.
    static void verifyRows(const QImage& image, int firstRow, int lastRow, const QColor& colour)
    {
        for (int y = firstRow; y <= lastRow; ++y)
            for (int x : {0, image.width() / int(image.devicePixelRatio()) / 2,
                          image.width() / int(image.devicePixelRatio()) - 1}) {
                const QColor got = pixel(image, x, y);
                QVERIFY2(got == colour, qPrintable(QStringLiteral("row %1, column %2: %3, expected %4")
                                                       .arg(y)
                                                       .arg(x)
                                                       .arg(describe(got), describe(colour))));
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
        setupBanner(&banner);
        peerWidget(&banner)->resize(512, 40);
        verifyRows(grab(&banner), firstRow, lastRow, colour);
    }

    void mainAreaRows_data() { addStripeRowsData(mainAreaStripeRows()); }
    void mainAreaRows()
    {
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QFETCH(QColor, colour);
        TBackground area;
        setupMainArea(&area);
        peerWidget(&area)->resize(512, 181);
        verifyRows(grab(&area), firstRow, lastRow, colour);
    }

    void mainAreaIsGreyThroughoutAndNeverBlack()
    {
        TBackground area;
        setupMainArea(&area);
        peerWidget(&area)->resize(512, 181);
        const QImage image = grab(&area);
        for (int y = 0; y < 181; ++y) {
            const QColor c = pixel(image, 300, y);
            QVERIFY2(c.isValid() && c.red() == c.green() && c.green() == c.blue() && c.red() >= 128,
                     qPrintable(QStringLiteral("row %1: %2").arg(y).arg(describe(c))));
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
        QCOMPARE(Align(peerWidget(banner)), alClient);
        QVERIFY(isLightweight(peerWidget(banner)));
        AlignControls(&panel);
        QCOMPARE(peerWidget(banner)->size(), QSize(512, 40));
        QCOMPARE(BoundsRect(peerWidget(banner)).topLeft(), QPoint(3, 3));
    }

    void aWiderBackgroundOnlyLengthensTheRows()
    {
        TBackground banner;
        setupBanner(&banner);
        peerWidget(&banner)->resize(512, 40);
        grab(&banner);
        peerWidget(&banner)->resize(700, 40);
        const QImage image = grab(&banner);
        QCOMPARE(image.width(), 700);
        QCOMPARE(pixel(image, 699, 18), QColor(0, 230, 242));
        QCOMPARE(pixel(image, 699, 39), QColor(0, 0, 90));
    }

    void aTallerBackgroundGetsNewSegments()
    {
        // At 80 rows the segments are 20 rows long, so the blue climbs for seven stripes instead
        // of four: a picture kept from the 40-row banner would show the wrong rows.
        TBackground banner;
        setupBanner(&banner);
        peerWidget(&banner)->resize(512, 40);
        grab(&banner);
        peerWidget(&banner)->resize(512, 80);
        const QImage image = grab(&banner);
        // The first row of every stripe of the 80-row banner, worked out by hand: blue climbs by
        // 19.05 a stripe to 242, green by 38.25 past 255 (clamped) and back, and blue falls again
        // with green left at 38, since the running values are never reset.
        const QList<QPair<int, QColor>> stripeTops{
            {0, QColor(0, 0, 128)},    {3, QColor(0, 0, 147)},    {6, QColor(0, 0, 166)},
            {9, QColor(0, 0, 185)},    {12, QColor(0, 0, 204)},   {15, QColor(0, 0, 223)},
            {18, QColor(0, 0, 242)},   {21, QColor(0, 38, 242)},  {24, QColor(0, 76, 242)},
            {27, QColor(0, 115, 242)}, {30, QColor(0, 153, 242)}, {33, QColor(0, 191, 242)},
            {36, QColor(0, 230, 242)}, {39, QColor(0, 255, 242)}, {42, QColor(0, 230, 242)},
            {45, QColor(0, 191, 242)}, {48, QColor(0, 153, 242)}, {51, QColor(0, 115, 242)},
            {54, QColor(0, 76, 242)},  {57, QColor(0, 38, 242)},  {60, QColor(0, 38, 223)},
            {63, QColor(0, 38, 204)},  {66, QColor(0, 38, 185)},  {69, QColor(0, 38, 166)},
            {72, QColor(0, 38, 147)},  {75, QColor(0, 38, 128)},  {78, QColor(0, 38, 109)}};
        for (const auto& [top, colour] : stripeTops)
            QCOMPARE(pixel(image, 10, top), colour);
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
        setupBanner(&banner);
        peerWidget(&banner)->resize(512, 40);
        grab(&banner);  // builds the picture that the change must replace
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
        QCOMPARE(pixel(grab(&banner), 100, row), colour);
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
        setupBanner(banner);
        peerWidget(banner)->setGeometry(0, 0, 512, 40);
        int count = 0;
        QObject* sender = nullptr;
        banner->OnClick = [&](Object* s) {
            ++count;
            sender = s;
        };
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        press(banner, pressAt, Qt::MouseButton(button));
        release(banner, releaseAt, Qt::MouseButton(button));
        QCOMPARE(count, clicks);
        if (clicks)
            QCOMPARE(sender, static_cast<Object*>(peerWidget(banner)));
    }

    void aBackgroundWithoutHandlerTakesClicksQuietly()
    {
        QWidget host;
        host.resize(520, 190);
        auto* area = new TBackground(&host);
        setupMainArea(area);
        peerWidget(area)->setGeometry(0, 0, 512, 181);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        click(area, QPoint(50, 50));
        doubleClick(area, QPoint(50, 50));
        QCOMPARE(pixel(grab(area), 50, 0), QColor(128, 128, 128));
    }
};

QTEST_MAIN(BackgroundTest)
#include "tst_background.moc"
