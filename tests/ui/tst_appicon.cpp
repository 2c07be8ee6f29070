// The application icon at each size it comes in, and the window wearing it: the 32 x 32 picture
// is the XPM itself, every other size a rendering of the scalable drawing made at build time (not
// the XPM scaled by Qt at run time), and the window names its icon after itself.
#include "tests/support/WindowFixture.h"

#include "ui/AppIcon.h"
#include "platform/Colors.h"
#include "resources/tremalux.xpm"

#include <QImage>
#include <algorithm>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QList<QSize> offeredSizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};

// The sizes an icon comes in, smallest first: the order they were added in does not matter.
QList<QSize> sizesOf(const QIcon& icon)
{
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    return sizes;
}

QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class AppIconTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The window takes its drawn sizes as bare pixels; the PNGs they were taken from are what
        // each size is compared with.
        Q_INIT_RESOURCE(appicons);
    }

    void iconIsOfferedAtEachSizeAsItsOwnPicture_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("source");
        QTest::newRow("16: the drawing rendered") << 16 << u":/icons/tremalux-16.png"_s;
        QTest::newRow("24: the drawing rendered") << 24 << u":/icons/tremalux-24.png"_s;
        QTest::newRow("32: the XPM") << 32 << QString();
        QTest::newRow("48: the drawing rendered") << 48 << u":/icons/tremalux-48.png"_s;
        QTest::newRow("64: the drawing rendered") << 64 << u":/icons/tremalux-64.png"_s;
    }
    void iconIsOfferedAtEachSizeAsItsOwnPicture()
    {
        QFETCH(int, size);
        QFETCH(QString, source);
        const QIcon icon = appIcon();
        QCOMPARE(sizesOf(icon), offeredSizes);

        const QImage expected = argb(source.isEmpty() ? QImage(tremalux_xpm) : QImage(source));
        QVERIFY2(!expected.isNull(), qPrintable(u"no picture at "_s + source));
        QCOMPARE(expected.size(), QSize(size, size));
        const QImage image = argb(icon.pixmap(size, size).toImage());
        QCOMPARE(image, expected);

        // The same picture at every size: a red disc with a short yellow bar in its upper part,
        // transparent round it. The points are those of the 32 x 32 icon, scaled.
        const auto at = [&](int x, int y) { return image.pixel(x * size / 32, y * size / 32); };
        QCOMPARE(qAlpha(at(0, 0)), 0);
        QCOMPARE(qAlpha(at(31, 31)), 0);
        QCOMPARE(QColor(at(16, 24)), clRed);
        QCOMPARE(QColor(at(16, 9)), clYellow);
        QCOMPARE(QColor(at(4, 9)), clRed);
        QCOMPARE(QColor(at(27, 9)), clRed);
    }

    void windowAndApplicationWearTheIconNamedAfterTheWindow()
    {
        WindowFixture f;
        QVERIFY(f.show());
        QCOMPARE(Form1->windowIconText(), u"TREMALUX"_s);
        QCOMPARE(sizesOf(Form1->windowIcon()), offeredSizes);
        QCOMPARE(sizesOf(QApplication::windowIcon()), offeredSizes);
    }
};

QTEST_MAIN(AppIconTest)
#include "tst_appicon.moc"
