// The drawing surface's pixel rules, held on the Qt surface: which pixels each shape covers, so
// that every backend can be held to the same figures. And the neutral values it draws with.
#include "platform/Canvas.h"
#include "platform/qt/QtCanvas.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <functional>

// Renders small shapes through QtCanvas into 20 x 20 white images and reads single pixels back, so
// that a shape covering one column too many or too few fails. Most of the drawing slots pass a
// lambda to drawn, which returns the finished image; at and staysInside then examine it. The text
// slot sets up its own larger image, because it needs measurements from the same canvas. Colours,
// boxes and strings are checked without drawing. Rect is registered with Qt's meta-type system
// because the data tables carry it as a column.
Q_DECLARE_METATYPE(Rect)

namespace {

const QColor ground(255, 255, 255);

// A 20 x 20 white image with whatever draw paints on it.
QImage drawn(const std::function<void(Canvas&)>& draw)
{
    // RGB32 has no transparency, so a pixel reads back as an opaque colour and can be compared
    // exactly with ground or an opaque pen colour.
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    draw(canvas);
    painter.end();
    return image;
}

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Every painted pixel lies inside box.
bool staysInside(const QImage& image, const Rect& box)
{
    // A pixel counts as painted when it differs from ground, so what is drawn for this check needs
    // a colour other than white. An empty box contains no pixel, and the check then demands an
    // untouched image.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!box.contains({x, y}) && at(image, x, y) != ground)
                return false;
    return true;
}

}  // namespace

class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void colourClampsAndNoneIsNoColour()
    {
        // Channels are clamped, not wrapped: 300 becomes 255 and -5 becomes 0.
        QCOMPARE(TColor(300, -5, 128), TColor(255, 0, 128));
        QVERIFY(!clNone.isValid());
        QVERIFY(clNone == TColor());
        // No colour is a state of its own and must not be mistaken for black; it also survives the
        // conversion to and from an invalid QColor.
        QVERIFY(clNone != clBlack);
        QVERIFY(!QColor(clNone).isValid());
        QCOMPARE(QColor(clNavy), QColor(0, 0, 128));
        QVERIFY(toTColor(QColor()) == clNone);
        QVERIFY(toTColor(QColor(1, 2, 3)) == TColor(1, 2, 3));
    }

    void boxRunsToJustBeforeItsRightAndBottom()
    {
        // Right is 2 + 4 = 6 and bottom is 3 + 5 = 8, both exclusive, so the last pixel inside is
        // (5, 7).
        const Rect box = Rect::sized(2, 3, 4, 5);
        QCOMPARE(box, (Rect{2, 3, 6, 8}));
        QVERIFY(box.contains({2, 3}) && box.contains({5, 7}));
        QVERIFY(!box.contains({6, 7}) && !box.contains({5, 8}));
        // Zero width is enough to make a box empty, even with a height of 5.
        QVERIFY((Rect{4, 4, 4, 9}).isEmpty());
        // The conversion has to go through width and height: QRect's own right() is left + width -
        // 1, which is 5 here and not 6.
        QCOMPARE(toQRect(box), QRect(2, 3, 4, 5));
        QCOMPARE(toTRect(QRect(2, 3, 4, 5)), box);
    }

    void textConvertsByteForCharacter()
    {
        // The escapes are single Latin-1 bytes, so the eight characters are eight bytes. The r
        // after \xfc is no hex digit and ends the escape there.
        const String latin1("Z\xfcrich \xa9", 8);
        QCOMPARE(toQString(latin1), QStringLiteral("Zürich ©"));
        QVERIFY(toTString(toQString(latin1)) == latin1);
    }

    void fillCoversTheBoxAlone_data()
    {
        QTest::addColumn<Rect>("box");
        QTest::newRow("a box") << Rect{2, 3, 7, 6};
        QTest::newRow("one pixel") << Rect{5, 5, 6, 6};
        QTest::newRow("empty: nothing") << Rect{5, 5, 5, 9};
    }
    void fillCoversTheBoxAlone()
    {
        QFETCH(Rect, box);
        const QImage image = drawn([&](Canvas& c) { c.fillRect(box, clRed); });
        // The whole image is compared, so a missing pixel inside the box and a stray one outside
        // both fail.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                QCOMPARE(at(image, x, y), box.contains({x, y}) ? QColor(clRed) : ground);
    }

    void rectangleOutlineIsTheOutermostRing()
    {
        // The box covers columns 1 to 8 and rows 2 to 6. The ring therefore lies on columns 1 and
        // 8 and rows 2 and 6, and yellow fills what is between.
        const Rect box{1, 2, 9, 7};
        const QImage image = drawn([&](Canvas& c) {
            c.setPen(clBlack, 1);
            c.setBrush(clYellow);
            c.rectangle(box);
        });
        QVERIFY(staysInside(image, box));
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const bool ring = x == box.left || x == box.right - 1 || y == box.top || y == box.bottom - 1;
                QCOMPARE(at(image, x, y), ring ? QColor(clBlack) : QColor(clYellow));
            }
        // Without a pen the brush must reach the edge itself: the corners (1, 2) and (8, 6) turn
        // yellow instead of staying bare.
        const QImage unoutlined = drawn([&](Canvas& c) {
            c.setPen(clNone);
            c.setBrush(clYellow);
            c.rectangle(box);
        });
        QCOMPARE(at(unoutlined, box.left, box.top), QColor(clYellow));
        QCOMPARE(at(unoutlined, box.right - 1, box.bottom - 1), QColor(clYellow));
    }

    void ellipseTouchesTheBoxEdgesAndStaysInside_data()
    {
        QTest::addColumn<Rect>("box");
        QTest::newRow("odd, 11 x 11") << Rect{2, 2, 13, 13};
        QTest::newRow("even, 16 x 10") << Rect{1, 4, 17, 14};
        QTest::newRow("wide and low, 20 x 8") << Rect{0, 0, 20, 8};
    }
    void ellipseTouchesTheBoxEdgesAndStaysInside()
    {
        QFETCH(Rect, box);
        const QImage image = drawn([&](Canvas& c) {
            c.setPen(clBlack, 1);
            c.setBrush(clYellow);
            c.ellipse(box);
        });
        QVERIFY(staysInside(image, box));
        // For the 11 x 11 box this is the exact middle, (7, 7). For the 16 x 10 box, whose middle
        // falls between pixels, it is the right and lower one, (9, 9).
        const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        QCOMPARE(at(image, box.left, cy), QColor(clBlack));
        QCOMPARE(at(image, box.right - 1, cy), QColor(clBlack));
        QCOMPARE(at(image, cx, box.top), QColor(clBlack));
        QCOMPARE(at(image, cx, box.bottom - 1), QColor(clBlack));
        QCOMPARE(at(image, cx, cy), QColor(clYellow));
        // The corners are outside the curve.
        for (const Point corner : {Point{box.left, box.top}, Point{box.right - 1, box.top},
                                   Point{box.left, box.bottom - 1}, Point{box.right - 1, box.bottom - 1}})
            QCOMPARE(at(image, corner.x, corner.y), ground);
    }

    void wideArcGrowsInwardsAndStaysInside()
    {
        // The box covers columns 2 to 12. A pen of width 2 blackens columns 2, 3, 11 and 12 on the
        // middle row; a pen centred on the edge would spill into column 1 and fail.
        const Rect box{2, 2, 13, 13};
        const QImage image = drawn([&](Canvas& c) {
            c.setPen(clBlack, 2);
            c.setBrush(clNone);
            c.arc(box, 0, 360);
        });
        QVERIFY(staysInside(image, box));
        const int cy = (box.top + box.bottom) / 2;
        for (int x : {box.left, box.left + 1, box.right - 2, box.right - 1})
            QCOMPARE(at(image, x, cy), QColor(clBlack));
        QCOMPARE(at(image, box.left + 2, cy), ground);
        QCOMPARE(at(image, (box.left + box.right) / 2, cy), ground);
    }

    void halfArcRunsCounterClockwiseFromItsStart()
    {
        // From 45 degrees over 180: the upper left half; the lower right stays bare.
        const Rect box{2, 2, 17, 17};
        // Angles count from the three o'clock side, so the arc ends at 45 + 180 = 225 degrees. It
        // passes the top at 90 and the left at 180, but neither the right at 0 nor the bottom at
        // 270.
        const QImage image = drawn([&](Canvas& c) {
            c.setPen(clBlack, 1);
            c.arc(box, 45, 180);
        });
        QVERIFY(staysInside(image, box));
        QCOMPARE(at(image, box.left, 9), QColor(clBlack));
        QCOMPARE(at(image, 9, box.top), QColor(clBlack));
        QCOMPARE(at(image, box.right - 1, 9), ground);
        QCOMPARE(at(image, 9, box.bottom - 1), ground);
    }

    void polygonOutlinesItsPointsAndFillsInside()
    {
        const Point triangle[] = {{10, 2}, {3, 12}, {17, 12}};
        const QImage image = drawn([&](Canvas& c) {
            c.setPen(clBlack, 1);
            c.setBrush(clYellow);
            c.polygon(triangle);
        });
        // The outline through the top and the lower left point and along the bottom edge; the
        // pixel of a point on the right or lower side is the backend's to take or leave.
        QCOMPARE(at(image, 10, 2), QColor(clBlack));
        QCOMPARE(at(image, 3, 12), QColor(clBlack));
        QCOMPARE(at(image, 10, 12), QColor(clBlack));
        QCOMPARE(at(image, 10, 9), QColor(clYellow));
        QCOMPARE(at(image, 3, 3), ground);
        // The far edges are exclusive, so 18 and 13 still admit the pixels of the points at x = 17
        // and y = 12.
        QVERIFY(staysInside(image, Rect{3, 2, 18, 13}));
    }

    void textLiesInItsCellBelowTheTopLeftWithoutBackground()
    {
        const FontSpec font{"Verdana", -11, true, clBlue};
        const String text("Wg");
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(ground);
        TextExtent extent, none;
        {
            // The painter lives in an inner block so that it has finished with the image before
            // the pixels are read.
            QPainter painter(&image);
            QtCanvas canvas(painter);
            extent = canvas.textExtent(text, font);
            none = canvas.textExtent(String(), font);
            canvas.textOut({10, 8}, text, font, clBlue);
        }
        QCOMPARE(none.width, 0);
        QVERIFY(extent.width > 0);
        // The cell must reach below the baseline, where the tail of the g lies.
        QVERIFY(extent.ascent > 0 && extent.height > extent.ascent);
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = at(image, x, y);
                if (c == ground)
                    continue;
                // Blue blended over white lowers red and green but leaves blue at full strength,
                // so blue is never the smaller channel, however the edges are smoothed.
                QVERIFY2(c.blue() >= c.red() && c.blue() >= c.green(), "only the text colour, blended");
                ink |= QRect(x, y, 1, 1);
            }
        QVERIFY(!ink.isEmpty());
        // One column more than the measured width is allowed, since a glyph's smoothed edge may
        // reach past its advance.
        QVERIFY2(QRect(10, 8, extent.width + 1, extent.height).contains(ink),
                 qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside the cell")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())));
    }

    void bevelRingGivesTheFarCornersToTheSecondColour()
    {
        // The box is passed to be changed: after painting, it is one pixel smaller on each side,
        // so another ring can be painted directly inside it.
        Rect box{2, 2, 8, 6};
        const QImage image = drawn([&](Canvas& c) { paintBevelRing(c, box, clWhite, clGray); });
        QCOMPARE(box, (Rect{3, 3, 7, 5}));
        // The first colour takes the top row up to column 6 and the left column down to row 4; the
        // second takes all of column 7 and row 5, including the two shared corners.
        const QColor light(clWhite), dark(clGray);
        QCOMPARE(at(image, 2, 2), light);
        QCOMPARE(at(image, 6, 2), light);
        QCOMPARE(at(image, 7, 2), dark);  // top right
        QCOMPARE(at(image, 2, 4), light);
        QCOMPARE(at(image, 2, 5), dark);  // bottom left
        QCOMPARE(at(image, 7, 5), dark);
        QCOMPARE(at(image, 4, 3), ground);  // the inside stays
        // An empty box is neither painted nor shrunk. Shrinking it would turn its sides round,
        // with left at 6 and right at 4.
        Rect empty{5, 5, 5, 9};
        const QImage none = drawn([&](Canvas& c) { paintBevelRing(c, empty, clRed, clRed); });
        QCOMPARE(empty, (Rect{5, 5, 5, 9}));
        QVERIFY(staysInside(none, Rect{}));
    }
};

QTEST_MAIN(CanvasTest)
#include "tst_canvas.moc"
