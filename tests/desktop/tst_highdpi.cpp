// The real window on a screen of device pixel ratio 2 (run with QT_SCALE_FACTOR=2): twice as many
// device pixels each way, text, ellipses and edges drawn at the device's own resolution rather
// than a 96-dpi picture blown up, and the gradients' stripes still in their logical rows.
#include "tests/support/StripeRows.h"
#include "tests/support/StoredPlace.h"
#include "tests/support/WindowFixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QImage>
#include <QPainter>
#include <QWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int ratio = 2;

// A logical rectangle of a control, in the window's logical coordinates.
QRect inWindow(const QString& control, const QRect& local)
{
    QWidget* w = WindowFixture::control(control);
    return QRect(w->mapTo(Form1, local.topLeft()), local.size());
}

// The window at the screen's ratio, as Qt grabs it.
QImage grabWindow()
{
    QImage image = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);  // read by device pixel below
    return image;
}

// The same window drawn at one device pixel per logical pixel, then blown up to the device's
// size by repeating each pixel: what a program that draws at 96 dpi and lets itself be scaled
// would show.
QImage upscaledOneToOne()
{
    QImage small(Form1->size(), QImage::Format_RGB32);
    small.setDevicePixelRatio(1);
    small.fill(Qt::green);
    Form1->render(&small);
    return small.scaled(small.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Logical pixels of a window area whose ratio x ratio device pixels do not all agree. A blown-up
// picture has none; a drawing at the device's resolution has some wherever an edge runs.
int splitPixels(const QImage& device, const QRect& logical)
{
    int split = 0;
    for (int y = logical.top(); y <= logical.bottom(); ++y)
        for (int x = logical.left(); x <= logical.right(); ++x) {
            const QRgb first = device.pixel(x * ratio, y * ratio);
            bool same = true;
            for (int dy = 0; dy < ratio && same; ++dy)
                for (int dx = 0; dx < ratio && same; ++dx)
                    same = device.pixel(x * ratio + dx, y * ratio + dy) == first;
            split += same ? 0 : 1;
        }
    return split;
}

// Device pixels of a window area where the two pictures differ.
int differentPixels(const QImage& a, const QImage& b, const QRect& logical)
{
    const QRect device(logical.topLeft() * ratio, logical.size() * ratio);
    int different = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            different += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return different;
}

QString describe(QRgb rgb)
{
    return u"(%1, %2, %3)"_s.arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
}

}  // namespace

class HighDpiTest : public WindowTestBase {
    Q_OBJECT

    void prepareWindow() override
    {
        QCOMPARE(Form1->devicePixelRatioF(), qreal(ratio));
        // A line in the text area, so that its text is drawn too.
        Form1->RichEdit1->Lines.Add(" 5-17-23-31-40-45");
    }

private slots:
    void windowIsTwiceTheSizeInDevicePixels()
    {
        QCOMPARE(Form1->size(), storedPlace.size());
        QCOMPARE(Form1->grab().toImage().size(), QSize(1044, 482));
        QWindow* window = Form1->windowHandle();
        QCOMPARE(window->devicePixelRatio(), qreal(ratio));
        QCOMPARE(window->geometry().size() * window->devicePixelRatio(), QSize(1044, 482));
    }

    void textAndEllipsesAreDrawnAtTheDevicesResolution_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("area");  // logical, in the control
        QTest::newRow("banner title") << u"Label3"_s << QRect(0, 0, 150, 30);
        QTest::newRow("editor caption") << u"Label1"_s << QRect(0, 0, 100, 13);
        QTest::newRow("CHOOSE caption and ellipse") << u"ShadowButton1"_s << QRect(0, 0, 65, 25);
        QTest::newRow("EXIT caption and ellipse") << u"ShadowButton4"_s << QRect(0, 0, 65, 25);
        QTest::newRow("link button caption") << u"Color95Button1"_s << QRect(2, 2, 173, 31);
        QTest::newRow("red button ellipse") << u"Color95Button2"_s << QRect(0, 0, 15, 15);
        QTest::newRow("spin editor digits") << u"SpinEdit1"_s << QRect(0, 0, 35, 36);
        QTest::newRow("spin editor arrows") << u"SpinEdit2"_s << QRect(35, 0, 15, 36);
        QTest::newRow("check box caption") << u"CheckBox1"_s << QRect(20, 0, 25, 17);
        QTest::newRow("ticket line in the text area") << u"RichEdit1"_s << QRect(0, 0, 200, 30);
    }
    void textAndEllipsesAreDrawnAtTheDevicesResolution()
    {
        QFETCH(QString, control);
        QFETCH(QRect, area);
        const QRect logical = inWindow(control, area);
        const QImage sharp = grabWindow();
        const QImage blownUp = upscaledOneToOne();
        const int split = splitPixels(sharp, logical);
        QVERIFY2(split > 0, "every logical pixel is a block of one colour, as in a blown-up picture");
        QVERIFY2(splitPixels(blownUp, logical) == 0, "the blown-up reference has detail it cannot have");
        QVERIFY2(differentPixels(sharp, blownUp, logical) > 0, "the picture is the blown-up 96-dpi one");
    }

    void flatAreasMatchTheOneToOnePictureExactly_data()
    {
        // Where nothing but stripes and plain ground is drawn, the two pictures must agree: the
        // comparison above then sees the drawing's resolution and not some other difference.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("area");
        QTest::newRow("banner gradient left of the title") << u"Background1"_s << QRect(0, 0, 60, 40);
        QTest::newRow("main gradient left of the text area") << u"Background2"_s << QRect(0, 0, 3, 110);
        QTest::newRow("button column ground") << u"Panel3"_s << QRect(1, 31, 73, 3);
    }
    void flatAreasMatchTheOneToOnePictureExactly()
    {
        QFETCH(QString, control);
        QFETCH(QRect, area);
        const QRect logical = inWindow(control, area);
        QCOMPARE(differentPixels(grabWindow(), upscaledOneToOne(), logical), 0);
    }

    void panelEdgesAreWholeDevicePixelRings_data()
    {
        // From the outside in, one logical pixel each: two device pixels of one colour, with
        // nothing blended at the seams.
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("ring");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QColor>("bottomRight");
        QTest::newRow("banner: sunken edge, outer")
            << u"Panel1"_s << 0 << QColor(clBtnShadow) << QColor(clBtnHighlight);
        QTest::newRow("banner: sunken edge, inner")
            << u"Panel1"_s << 1 << QColor(cl3DDkShadow) << QColor(cl3DLight);
        QTest::newRow("banner: raised outer bevel")
            << u"Panel1"_s << 2 << QColor(clBtnHighlight) << QColor(clBtnShadow);
        QTest::newRow("banner: border ring") << u"Panel1"_s << 3 << QColor(clBtnFace) << QColor(clBtnFace);
        QTest::newRow("banner: lowered inner bevel")
            << u"Panel1"_s << 4 << QColor(clBtnShadow) << QColor(clBtnHighlight);
        QTest::newRow("main: raised inner bevel")
            << u"Panel2"_s << 4 << QColor(clBtnHighlight) << QColor(clBtnShadow);
        QTest::newRow("buttons: lowered outer bevel")
            << u"Panel3"_s << 0 << QColor(clBtnShadow) << QColor(clBtnHighlight);
    }
    void panelEdgesAreWholeDevicePixelRings()
    {
        QFETCH(QString, panel);
        QFETCH(int, ring);
        QFETCH(QColor, topLeft);
        QFETCH(QColor, bottomRight);
        QWidget* w = WindowFixture::control(panel);
        const QRect logical(w->mapTo(Form1, QPoint(0, 0)), w->size());
        const QImage image = grabWindow();
        // Device coordinates of the ring's four sides, both device pixels of the logical one,
        // sampled along the middle of each side clear of the corners.
        const int left = (logical.left() + ring) * ratio, right = (logical.right() - ring) * ratio;
        const int top = (logical.top() + ring) * ratio, bottom = (logical.bottom() - ring) * ratio;
        const int midX = (logical.left() + logical.width() / 2) * ratio;
        const int midY = (logical.top() + logical.height() / 2) * ratio;
        for (int d = 0; d < ratio; ++d) {
            for (int along = -2; along <= 2; ++along) {
                const struct {
                    const char* side;
                    int x, y;
                    QColor colour;
                } samples[] = {
                    {"top", midX + along, top + d, topLeft},
                    {"left", left + d, midY + along, topLeft},
                    {"bottom", midX + along, bottom + d, bottomRight},
                    {"right", right + d, midY + along, bottomRight},
                };
                for (const auto& s : samples)
                    QVERIFY2(image.pixel(s.x, s.y) == s.colour.rgb(),
                             qPrintable(u"%1 side at device (%2, %3) is %4"_s.arg(QLatin1String(s.side))
                                            .arg(s.x)
                                            .arg(s.y)
                                            .arg(describe(image.pixel(s.x, s.y)))));
            }
        }
    }

    // A screen reader gives and takes the screen's own pixels, twice the window's here. Qt's own
    // descriptions report the window's, which put a screen reader at half the distance from the
    // screen's corner and on a quarter of the area.
    void screenReaderFindsEveryControlOnItsDevicePixels_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("foundAtItsMiddle");  // the control lies above no other one
        QTest::newRow("the window") << u"Form1"_s << false;
        QTest::newRow("the banner") << u"Panel1"_s << false;
        QTest::newRow("the banner's gradient") << u"Background1"_s << true;
        QTest::newRow("a caption") << u"Label2"_s << true;
        QTest::newRow("CHOOSE") << u"ShadowButton1"_s << true;
        QTest::newRow("EXIT") << u"ShadowButton4"_s << true;
        QTest::newRow("the link button") << u"Color95Button1"_s << true;
        QTest::newRow("the red button") << u"Color95Button2"_s << true;
        QTest::newRow("the maximum's spin button") << u"SpinEdit1"_s << true;
        QTest::newRow("the text area") << u"RichEdit1"_s << true;
        QTest::newRow("the check box") << u"CheckBox1"_s << true;
    }
    void screenReaderFindsEveryControlOnItsDevicePixels()
    {
        QFETCH(QString, control);
        QFETCH(bool, foundAtItsMiddle);
        QWidget* widget = control == u"Form1"_s ? Form1 : WindowFixture::control(control);
        QWidget* described = widget;
        if (auto* spin = qobject_cast<TSpinEdit*>(widget))
            described = spin->editor();  // the spin button a screen reader meets
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(described);
        QVERIFY(iface);
        // The offscreen screen's corner is at 0, 0: every position doubles.
        const QRect device(widget->mapToGlobal(QPoint(0, 0)) * ratio, widget->size() * ratio);
        QCOMPARE(iface->rect(), device);
        if (!foundAtItsMiddle)
            return;
        // Asked for the control at the middle of its rectangle, the window's tree answers with it,
        // as a screen reader's hit test goes down the tree.
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(Form1);
        for (QAccessibleInterface* below = found; below;
             below = found->childAt(device.center().x(), device.center().y()))
            found = below;
        QCOMPARE(found, iface);
    }

    void textAreaCharactersLieOnTheirInk()
    {
        // The characters of " 5-17-23-31-40-45": each rectangle, in device pixels, holds the ink
        // of its glyph, and the character found at its middle is that character.
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(Form1->RichEdit1)->textInterface();
        QVERIFY(text);
        const QImage image = grabWindow();
        const QPoint origin = Form1->mapToGlobal(QPoint(0, 0)) * ratio;
        const QRgb ground = image.pixel(Form1->RichEdit1->viewport()->mapTo(Form1, QPoint(2, 2)) * ratio);
        for (const int offset : {1, 3, 4, 16}) {
            const QRect cell = text->characterRect(offset);
            const QRect inImage = cell.translated(-origin);
            // The glyph's ink: whatever is not the area's ground, in the cell's columns and a few
            // rows above and below it.
            QRect ink;
            for (int y = inImage.top() - 6; y <= inImage.bottom() + 6; ++y)
                for (int x = inImage.left(); x <= inImage.right(); ++x)
                    if (image.pixel(x, y) != ground)
                        ink |= QRect(x, y, 1, 1);
            QVERIFY2(!ink.isEmpty() && inImage.contains(ink),
                     qPrintable(u"character %1: cell %2,%3 %4x%5, ink %6,%7 %8x%9"_s.arg(offset)
                                    .arg(inImage.x())
                                    .arg(inImage.y())
                                    .arg(inImage.width())
                                    .arg(inImage.height())
                                    .arg(ink.x())
                                    .arg(ink.y())
                                    .arg(ink.width())
                                    .arg(ink.height())));
            QCOMPARE(text->offsetAtPoint(cell.center()), offset);
        }
    }

    void gradientStripesKeepTheirLogicalRows_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("firstRow");  // logical rows of the background
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<QList<int>>("columns");  // logical columns clear of other controls
        QTest::addColumn<QColor>("colour");
        const QList<int> banner{0, 30, 480, 511};
        const QList<int> main{0, 2, 431};
        for (const StripeRows& r : bannerStripeRows())
            QTest::newRow(qPrintable(u"banner "_s + r.tag()))
                << u"Background1"_s << r.firstRow << r.lastRow << banner << r.colour;
        for (const StripeRows& r : mainAreaStripeRows())
            QTest::newRow(qPrintable(u"main "_s + r.tag()))
                << u"Background2"_s << r.firstRow << r.lastRow << main << r.colour;
    }
    void gradientStripesKeepTheirLogicalRows()
    {
        QFETCH(QString, background);
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QFETCH(QList<int>, columns);
        QFETCH(QColor, colour);
        const QImage image = grabWindow();
        const QPoint origin = WindowFixture::control(background)->mapTo(Form1, QPoint(0, 0)) * ratio;
        // Every device row of the stripe: Background1's rows 18 to 20 are device rows 36 to 41.
        for (int y = firstRow * ratio; y <= lastRow * ratio + ratio - 1; ++y)
            for (int column : columns)
                for (int dx = 0; dx < ratio; ++dx) {
                    const QPoint p = origin + QPoint(column * ratio + dx, y);
                    QVERIFY2(image.pixel(p) == colour.rgb(),
                             qPrintable(u"device row %1 of the background, column %2: %3"_s.arg(y)
                                            .arg(column * ratio + dx)
                                            .arg(describe(image.pixel(p)))));
                }
        // The stripe ends where its logical rows end: the device rows on either side differ.
        const int x = origin.x() + columns.front() * ratio;
        if (firstRow > 0)
            QVERIFY(image.pixel(x, origin.y() + firstRow * ratio - 1) != colour.rgb());
        if (lastRow < WindowFixture::control(background)->height() - 1)
            QVERIFY(image.pixel(x, origin.y() + (lastRow + 1) * ratio) != colour.rgb());
    }
};

QTEST_MAIN(HighDpiTest)
#include "tst_highdpi.moc"
