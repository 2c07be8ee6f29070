// The colour buttons' faces: the link button's gradient and bevel in each state, the red button's
// ellipse, the caption colour, and the face shown while the pointer moves off and back.
#include "tests/decorations/Fixtures.h"

#include <QTest>
#include <memory>

using namespace fixtures;

namespace {

// The link button's colours: c + 24 and c - 96 for clPurple.
const QColor Light(152, 24, 152);
const QColor Dark(32, 0, 32);

QRect InkOf(const QImage& image, const QRect& area, const QColor& ground)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Pixel(image, x, y) != ground)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool Contains(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Pixel(image, x, y) == colour)
                return true;
    return false;
}

// The first pixel that the face paints, walking from `from` by `step`.
QColor FirstPainted(const QImage& image, QPoint from, QPoint step)
{
    for (QPoint p = from; QRect(0, 0, 15, 15).contains(p); p += step)
        if (Pixel(image, p.x(), p.y()) != Unpainted)
            return Pixel(image, p.x(), p.y());
    return {};
}

}  // namespace

class ColorButtonTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> host;
    TColor95Button* link = nullptr;
    TColor95Button* red = nullptr;

    // Rows [first, last] of the stripes, in the bevel's first and the stripes' last column.
    static void VerifyStripeRows(const QImage& image, int first, int last, const QColor& colour)
    {
        for (int y = first; y <= last; ++y)
            for (int x : {1, 174}) {
                const QColor got = Pixel(image, x, y);
                QVERIFY2(got == colour, qPrintable(QStringLiteral("row %1, column %2: %3, expected %4")
                                                       .arg(y)
                                                       .arg(x)
                                                       .arg(Describe(got), Describe(colour))));
            }
    }
    // The 1-pixel bevel on (0, 0)-(176, 34): top row and left column, bottom row and right column.
    static void VerifyBevel(const QImage& image, const QColor& topLeft, const QColor& bottomRight)
    {
        for (int x : {1, 88, 174}) {
            QCOMPARE(Pixel(image, x, 0), topLeft);
            QCOMPARE(Pixel(image, x, 33), bottomRight);
        }
        for (int y : {1, 17, 32}) {
            QCOMPARE(Pixel(image, 0, y), topLeft);
            QCOMPARE(Pixel(image, 175, y), bottomRight);
        }
        // The last column and row stay unpainted.
        for (int y : {0, 17, 34})
            QCOMPARE(Pixel(image, 176, y), Unpainted);
        for (int x : {0, 88, 176})
            QCOMPARE(Pixel(image, x, 34), Unpainted);
    }

private slots:
    void init()
    {
        host = std::make_unique<QWidget>();
        host->resize(300, 100);
        link = new TColor95Button(host.get());
        SetupLinkButton(link);
        MarkUnpainted(link);
        red = new TColor95Button(host.get());
        SetupRedButton(red);
        MarkUnpainted(red);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        Move(link, QPoint(-5, -5));  // the pointer starts off both buttons
    }
    void cleanup() { host.reset(); }

    void areLightweight()
    {
        QVERIFY(isLightweight(link));
        QVERIFY(isLightweight(red));
    }

    void normalFaceRunsFromLightToDark()
    {
        QCOMPARE(link->state(), bs95Normal);
        const QImage image = Grab(link);
        VerifyStripeRows(image, 1, 2, QColor(152, 24, 152));
        VerifyStripeRows(image, 31, 32, QColor(85, 5, 85));
        VerifyBevel(image, Light, Dark);
    }

    void pressedFaceIsDarkerWithItsBevelReversed()
    {
        Press(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Pressed);
        const QImage image = Grab(link);
        VerifyStripeRows(image, 1, 2, QColor(128, 0, 128));
        VerifyStripeRows(image, 31, 32, QColor(66, 0, 66));
        VerifyBevel(image, Dark, Light);
        Release(link, QPoint(88, 17));
    }

    void hoveredInnerAreaIsFlatUnderAWhiteCaption()
    {
        Move(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Hovered);
        const QImage image = Grab(link);
        const QRect inner(QPoint(2, 2), QPoint(174, 32));
        const QRect caption = InkOf(image, inner, QColor(152, 24, 152));
        QVERIFY(!caption.isEmpty());
        QVERIFY(Contains(image, caption, clWhite));
        // Everything of the inner area outside the caption is the flat highlight.
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x : {inner.left(), caption.left() - 1, caption.right() + 1, inner.right()})
                QCOMPARE(Pixel(image, x, y), QColor(152, 24, 152));
        // Row 1 and the bevel keep the normal face.
        VerifyStripeRows(image, 1, 1, QColor(152, 24, 152));
        VerifyBevel(image, Light, Dark);

        Move(link, QPoint(200, 80));
        QCOMPARE(link->state(), bs95Normal);
        VerifyStripeRows(Grab(link), 31, 32, QColor(85, 5, 85));
    }

    void noHoverLookWithoutShowMouseFocus()
    {
        link->SetOptions(boAutoBlackWhiteText);
        Move(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Normal);
        VerifyStripeRows(Grab(link), 31, 32, QColor(85, 5, 85));
    }

    void captionIsWhiteAndCentredInTheInnerArea()
    {
        const QImage image = Grab(link);
        const QRect inner(QPoint(2, 2), QPoint(174, 32));
        QRect ink;
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x) {
                const QColor c = Pixel(image, x, y);
                if (c.green() > 128)  // the stripes' green never passes 24: this is the caption
                    ink |= QRect(x, y, 1, 1);
            }
        QVERIFY(!ink.isEmpty());
        QVERIFY(Contains(image, ink, clWhite));
        QVERIFY(!Contains(image, inner, clAqua));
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
        link->SetColor(face);
        link->SetOptions(options);
        QCOMPARE(link->captionColor(), caption);
    }

    void innerAreaShrinksWhilePressed()
    {
        QCOMPARE(link->innerRect(), QRect(QPoint(2, 2), QPoint(174, 32)));
        Press(link, QPoint(88, 17));
        QCOMPARE(link->innerRect(), QRect(QPoint(3, 3), QPoint(173, 31)));
        Release(link, QPoint(88, 17));
    }

    void pressMoveOffAndBackShowsNormalThenPressed()
    {
        Press(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Pressed);
        VerifyStripeRows(Grab(link), 31, 32, QColor(66, 0, 66));
        Move(link, QPoint(200, 17));
        QCOMPARE(link->state(), bs95Normal);
        VerifyStripeRows(OnScreen(link), 31, 32, QColor(85, 5, 85));
        Move(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Pressed);
        VerifyStripeRows(OnScreen(link), 31, 32, QColor(66, 0, 66));
        Release(link, QPoint(88, 17));
        QCOMPARE(link->state(), bs95Hovered);
    }

    void showsTheHoveredFaceByTheTimeItsCommandRuns()
    {
        TButtonState95 stateInHandler = bs95Pressed;
        QColor innerSpot;
        link->OnClick = [&](TObject*) {
            stateInHandler = link->state();
            innerSpot = Pixel(OnScreen(link), 4, 30);
        };
        Move(link, QPoint(88, 17));
        Press(link, QPoint(88, 17));
        QCOMPARE(Pixel(OnScreen(link), 4, 30), QColor(66, 0, 66));
        Release(link, QPoint(88, 17));
        QCOMPARE(stateInHandler, bs95Hovered);
        QCOMPARE(innerSpot, QColor(152, 24, 152));
    }

    void redButtonIsAnEllipseWithATwoToneRim()
    {
        const QImage normal = Grab(red);
        QCOMPARE(Pixel(normal, 7, 7), clRed);
        QCOMPARE(Pixel(normal, 0, 0), Unpainted);
        QCOMPARE(Pixel(normal, 14, 14), Unpainted);
        const QList<QColor> upperLeftNormal{QColor(255, 60, 60), QColor(255, 12, 12)};
        const QList<QColor> lowerRightNormal{QColor(207, 0, 0), QColor(155, 0, 0)};
        QVERIFY(upperLeftNormal.contains(FirstPainted(normal, {0, 0}, {1, 1})));
        QVERIFY(lowerRightNormal.contains(FirstPainted(normal, {14, 14}, {-1, -1})));

        Press(red, QPoint(7, 7));
        const QImage pressed = Grab(red);
        QCOMPARE(Pixel(pressed, 7, 7), clRed);
        const QList<QColor> upperLeftPressed{QColor(207, 0, 0), QColor(159, 0, 0)};
        const QList<QColor> lowerRightPressed{QColor(255, 64, 64), QColor(255, 48, 48)};
        QVERIFY(upperLeftPressed.contains(FirstPainted(pressed, {0, 0}, {1, 1})));
        QVERIFY(lowerRightPressed.contains(FirstPainted(pressed, {14, 14}, {-1, -1})));
        Release(red, QPoint(7, 7));

        QCOMPARE(red->state(), bs95Hovered);
        const QImage hovered = Grab(red);
        QCOMPARE(Pixel(hovered, 7, 7), QColor(255, 24, 24));
        QVERIFY(upperLeftNormal.contains(FirstPainted(hovered, {0, 0}, {1, 1})));
    }
};

QTEST_MAIN(ColorButtonTest)
#include "tst_colorbutton.moc"
