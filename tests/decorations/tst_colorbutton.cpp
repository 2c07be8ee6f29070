// The colour buttons' faces: the link button's gradient and bevel in each state, the red button's
// ellipse, the caption colour, and the face shown while the pointer moves off and back.
#include "tests/decorations/Fixtures.h"

#include <QTest>
#include <cmath>
#include <memory>

using namespace fixtures;

namespace {

// The link button's colours: c + 24 and c - 96 for clPurple.
const QColor light(152, 24, 152);
const QColor dark(32, 0, 32);

QRect inkOf(const QImage& image, const QRect& area, const QColor& ground)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixel(image, x, y) != ground)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool contains(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixel(image, x, y) == colour)
                return true;
    return false;
}

// The first pixel that the face paints, walking from `from` by `step`.
QColor firstPainted(const QImage& image, QPoint from, QPoint step)
{
    for (QPoint p = from; QRect(0, 0, 15, 15).contains(p); p += step)
        if (pixel(image, p.x(), p.y()) != unpainted)
            return pixel(image, p.x(), p.y());
    return {};
}

// How far, on average, the pixels of one colour in one half of the red button lie from the
// outline that both rim lines follow, the ellipse inscribed in (2, 2)-(13, 13); -1 when the half
// has none. The halves are split by the line from upper right to lower left through the centre.
double meanDistanceFromOutline(const QImage& image, const QColor& colour, bool upperLeft)
{
    const QPointF centre(7.5, 7.5);
    const double radius = 5.5;
    double sum = 0;
    int count = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            if ((upperLeft ? x + y >= 14 : x + y <= 14) || pixel(image, x, y) != colour)
                continue;
            const QPointF d = QPointF(x + 0.5, y + 0.5) - centre;
            sum += std::abs(std::hypot(d.x(), d.y()) - radius);
            ++count;
        }
    return count ? sum / count : -1;
}

}  // namespace

class ColorButtonTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> host;
    TColor95Button* link = nullptr;
    TColor95Button* red = nullptr;

    // Rows [first, last] of the stripes, in the bevel's first and the stripes' last column.
    static void verifyStripeRows(const QImage& image, int first, int last, const QColor& colour)
    {
        for (int y = first; y <= last; ++y)
            for (int x : {1, 174}) {
                const QColor got = pixel(image, x, y);
                QVERIFY2(got == colour, qPrintable(QStringLiteral("row %1, column %2: %3, expected %4")
                                                       .arg(y)
                                                       .arg(x)
                                                       .arg(describe(got), describe(colour))));
            }
    }
    // The 1-pixel bevel on (0, 0)-(176, 34): top row and left column, bottom row and right column.
    static void verifyBevel(const QImage& image, const QColor& topLeft, const QColor& bottomRight)
    {
        for (int x : {1, 88, 174}) {
            QCOMPARE(pixel(image, x, 0), topLeft);
            QCOMPARE(pixel(image, x, 33), bottomRight);
        }
        for (int y : {1, 17, 32}) {
            QCOMPARE(pixel(image, 0, y), topLeft);
            QCOMPARE(pixel(image, 175, y), bottomRight);
        }
        // The last column and row stay unpainted.
        for (int y : {0, 17, 34})
            QCOMPARE(pixel(image, 176, y), unpainted);
        for (int x : {0, 88, 176})
            QCOMPARE(pixel(image, x, 34), unpainted);
    }

private slots:
    void init()
    {
        host = std::make_unique<QWidget>();
        host->resize(300, 100);
        link = new TColor95Button(host.get());
        setupLinkButton(link);
        markUnpainted(link);
        red = new TColor95Button(host.get());
        setupRedButton(red);
        markUnpainted(red);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        move(link, QPoint(-5, -5));  // the pointer starts off both buttons
    }
    void cleanup() { host.reset(); }

    void areLightweight()
    {
        QVERIFY(isLightweight(peerWidget(link)));
        QVERIFY(isLightweight(peerWidget(red)));
    }

    void normalFaceRunsFromLightToDark()
    {
        QCOMPARE(link->state(), bs95Normal);
        const QImage image = grab(link);
        verifyStripeRows(image, 1, 2, QColor(152, 24, 152));
        verifyStripeRows(image, 31, 32, QColor(85, 5, 85));
        verifyBevel(image, light, dark);
    }

    void pressedFaceIsDarkerWithItsBevelReversed()
    {
        press(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Pressed);
        const QImage image = grab(link);
        verifyStripeRows(image, 1, 2, QColor(128, 0, 128));
        verifyStripeRows(image, 31, 32, QColor(66, 0, 66));
        verifyBevel(image, dark, light);
        release(link, QPoint(88, 17));
    }

    void hoveredInnerAreaIsFlatUnderAWhiteCaption()
    {
        move(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Hovered);
        const QImage image = grab(link);
        const QRect inner(QPoint(2, 2), QPoint(174, 32));
        const QRect caption = inkOf(image, inner, QColor(152, 24, 152));
        QVERIFY(!caption.isEmpty());
        QVERIFY(contains(image, caption, clWhite));
        // Everything of the inner area outside the caption is the flat highlight.
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x : {inner.left(), caption.left() - 1, caption.right() + 1, inner.right()})
                QCOMPARE(pixel(image, x, y), QColor(152, 24, 152));
        // Row 1 and the bevel keep the normal face.
        verifyStripeRows(image, 1, 1, QColor(152, 24, 152));
        verifyBevel(image, light, dark);

        move(link, QPoint(200, 80));
        QCOMPARE(link->state(), bs95Normal);
        verifyStripeRows(grab(link), 31, 32, QColor(85, 5, 85));
    }

    void noHoverLookWithoutShowMouseFocus()
    {
        link->SetOptions(boAutoBlackWhiteText);
        move(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Normal);
        verifyStripeRows(grab(link), 31, 32, QColor(85, 5, 85));
    }

    void captionIsWhiteAndCentredInTheInnerArea()
    {
        const QImage image = grab(link);
        const QRect inner(QPoint(2, 2), QPoint(174, 32));
        QRect ink;
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x) {
                const QColor c = pixel(image, x, y);
                if (c.green() > 128)  // the stripes' green never passes 24: this is the caption
                    ink |= QRect(x, y, 1, 1);
            }
        QVERIFY(!ink.isEmpty());
        QVERIFY(contains(image, ink, clWhite));
        QVERIFY(!contains(image, inner, clAqua));
        QVERIFY2(qAbs(ink.center().x() - inner.center().x()) <= 2,
                 qPrintable(QStringLiteral("%1 vs %2").arg(ink.center().x()).arg(inner.center().x())));
        QVERIFY2(qAbs(ink.center().y() - inner.center().y()) <= 3,
                 qPrintable(QStringLiteral("%1 vs %2").arg(ink.center().y()).arg(inner.center().y())));
    }

    void captionColourFollowsTheFaceLuminance_data()
    {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<int>("options");
        QTest::addColumn<QColor>("caption");
        const int autoText = boAutoBlackWhiteText;
        QTest::newRow("purple, 64: white") << QColor(clPurple) << autoText << QColor(clWhite);
        QTest::newRow("yellow, 179: black") << QColor(clYellow) << autoText << QColor(clBlack);
        QTest::newRow("grey 128: black") << QColor(128, 128, 128) << autoText << QColor(clBlack);
        QTest::newRow("grey 127: white") << QColor(127, 127, 127) << autoText << QColor(clWhite);
        QTest::newRow("green, exactly 127.5: rounds up to black")
            << QColor(0, 255, 0) << autoText << QColor(clBlack);
        QTest::newRow("without the option: the font colour") << QColor(clPurple) << 0 << QColor(clAqua);
    }
    void captionColourFollowsTheFaceLuminance()
    {
        QFETCH(QColor, face);
        QFETCH(int, options);
        QFETCH(QColor, caption);
        link->SetColor(toTColor(face));
        link->SetOptions(options);
        QCOMPARE(link->captionColor(), caption);
    }

    void innerAreaShrinksWhilePressed()
    {
        QCOMPARE(toQRect(link->innerRect()), QRect(QPoint(2, 2), QPoint(174, 32)));
        press(link, QPoint(88, 17));
        QCOMPARE(toQRect(link->innerRect()), QRect(QPoint(3, 3), QPoint(173, 31)));
        release(link, QPoint(88, 17));
    }

    void pressMoveOffAndBackShowsNormalThenPressed()
    {
        press(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Pressed);
        verifyStripeRows(grab(link), 31, 32, QColor(66, 0, 66));
        move(link, QPoint(200, 17));
        QCOMPARE(link->state(), bs95Normal);
        verifyStripeRows(onScreen(link), 31, 32, QColor(85, 5, 85));
        move(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Pressed);
        verifyStripeRows(onScreen(link), 31, 32, QColor(66, 0, 66));
        release(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Hovered);
    }

    void showsTheHoveredFaceByTheTimeItsCommandRuns()
    {
        ColorButtonState stateInHandler = bs95Pressed;
        QColor innerSpot;
        link->OnClick = [&](Object*) {
            stateInHandler = link->state();
            innerSpot = pixel(onScreen(link), 4, 30);
        };
        move(link, QPoint(88, 17));
        press(link, QPoint(88, 17));
        QCOMPARE(pixel(onScreen(link), 4, 30), QColor(66, 0, 66));
        release(link, QPoint(88, 17));
        QCOMPARE(stateInHandler, bs95Hovered);
        QCOMPARE(innerSpot, QColor(152, 24, 152));
    }

    void redButtonIsAnEllipseWithATwoToneRim()
    {
        const QImage normal = grab(red);
        QCOMPARE(pixel(normal, 7, 7), clRed);
        QCOMPARE(pixel(normal, 0, 0), unpainted);
        QCOMPARE(pixel(normal, 14, 14), unpainted);
        const QList<QColor> upperLeftNormal{QColor(255, 60, 60), QColor(255, 12, 12)};
        const QList<QColor> lowerRightNormal{QColor(207, 0, 0), QColor(155, 0, 0)};
        QVERIFY(upperLeftNormal.contains(firstPainted(normal, {0, 0}, {1, 1})));
        QVERIFY(lowerRightNormal.contains(firstPainted(normal, {14, 14}, {-1, -1})));

        press(red, QPoint(7, 7));
        const QImage pressed = grab(red);
        QCOMPARE(pixel(pressed, 7, 7), clRed);
        const QList<QColor> upperLeftPressed{QColor(207, 0, 0), QColor(159, 0, 0)};
        const QList<QColor> lowerRightPressed{QColor(255, 64, 64), QColor(255, 48, 48)};
        QVERIFY(upperLeftPressed.contains(firstPainted(pressed, {0, 0}, {1, 1})));
        QVERIFY(lowerRightPressed.contains(firstPainted(pressed, {14, 14}, {-1, -1})));
        release(red, QPoint(7, 7));

        QCOMPARE(red->state(), bs95Hovered);
        const QImage hovered = grab(red);
        QCOMPARE(pixel(hovered, 7, 7), QColor(255, 24, 24));
        QVERIFY(upperLeftNormal.contains(firstPainted(hovered, {0, 0}, {1, 1})));
    }

    void redButtonRimDrawsItsNarrowLineOnTheOutlineOverTheWideOne_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("upperLeft");
        QTest::addColumn<QColor>("wide");
        QTest::addColumn<QColor>("narrow");
        QTest::newRow("normal, upper left: c + 60 then c + 12")
            << false << true << QColor(255, 60, 60) << QColor(255, 12, 12);
        QTest::newRow("normal, lower right: c - 48 then c - 100")
            << false << false << QColor(207, 0, 0) << QColor(155, 0, 0);
        QTest::newRow("pressed, upper left: c - 48 then c - 96")
            << true << true << QColor(207, 0, 0) << QColor(159, 0, 0);
        QTest::newRow("pressed, lower right: c + 64 then c + 48")
            << true << false << QColor(255, 64, 64) << QColor(255, 48, 48);
    }
    void redButtonRimDrawsItsNarrowLineOnTheOutlineOverTheWideOne()
    {
        // Where each line's pixels fall is the drawing's own matter, but both follow the one
        // outline and the 1-pixel line comes last: what shows of the 2-pixel line is its band
        // beside the outline, so its colour lies farther from the outline than the narrow one's.
        // Swapping the two widths' colours puts them the other way round.
        QFETCH(bool, pressed);
        QFETCH(bool, upperLeft);
        QFETCH(QColor, wide);
        QFETCH(QColor, narrow);
        if (pressed)
            press(red, QPoint(7, 7));
        const QImage image = grab(red);
        if (pressed)
            release(red, QPoint(7, 7));
        const double wideDistance = meanDistanceFromOutline(image, wide, upperLeft);
        const double narrowDistance = meanDistanceFromOutline(image, narrow, upperLeft);
        QVERIFY2(wideDistance >= 0 && narrowDistance >= 0, "both rim colours show in the half");
        QVERIFY2(narrowDistance < wideDistance,
                 qPrintable(QStringLiteral("the narrow line lies %1 px from the outline on average, the wide "
                                           "line's band %2 px")
                                .arg(narrowDistance, 0, 'f', 2)
                                .arg(wideDistance, 0, 'f', 2)));
    }
};

QTEST_MAIN(ColorButtonTest)
#include "tst_colorbutton.moc"
