// A panel's look from the outside in: the sunken 2-pixel edge, the outer bevel, the ring of the
// panel colour, the inner bevel and the inside, checked pixel by pixel; and its colour passed on
// to its children as their palette's window colour, the ground they are drawn on.
#include "platform/Panel.h"

#include <QtTest>

Q_DECLARE_METATYPE(TBorderStyle)
Q_DECLARE_METATYPE(TBevelCut)

class PanelTest : public QObject {
    Q_OBJECT

private slots:
    void edgePixels_data();
    void edgePixels();
    void colourReachesTheChildrenAsTheirWindowColour_data();
    void colourReachesTheChildrenAsTheirWindowColour();
};

void PanelTest::edgePixels_data()
{
    QTest::addColumn<TBorderStyle>("border");
    QTest::addColumn<TBevelCut>("outer");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<TBevelCut>("inner");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("expected");

    const QSize banner(522, 50);
    auto bannerRow = [&](const char* name, QPoint p, const TColor& c) {
        QTest::newRow(name) << bsSingle << bvRaised << 1 << bvLowered << clBtnFace << banner << p << c;
    };
    bannerRow("banner edge, outer ring top-left: button shadow", {0, 0}, clBtnShadow);
    bannerRow("banner edge, outer ring top: button shadow", {200, 0}, clBtnShadow);
    bannerRow("banner edge, outer ring bottom: highlight", {200, 49}, clBtnHighlight);
    bannerRow("banner edge, outer ring right: highlight", {521, 20}, clBtnHighlight);
    bannerRow("banner edge, outer ring bottom-left corner: highlight", {0, 49}, clBtnHighlight);
    bannerRow("banner edge, inner ring top-left: dark shadow", {1, 1}, cl3DDkShadow);
    bannerRow("banner edge, inner ring left: dark shadow", {1, 25}, cl3DDkShadow);
    bannerRow("banner edge, inner ring bottom-right: 3-D light", {520, 48}, cl3DLight);
    bannerRow("banner raised bevel top-left: highlight", {2, 2}, clBtnHighlight);
    bannerRow("banner raised bevel bottom-right: shadow", {519, 47}, clBtnShadow);
    bannerRow("banner border ring: panel colour", {3, 3}, clBtnFace);
    bannerRow("banner lowered inner bevel top-left: shadow", {4, 4}, clBtnShadow);
    bannerRow("banner lowered inner bevel bottom-right: highlight", {517, 45}, clBtnHighlight);
    bannerRow("banner inside: panel colour", {5, 5}, clBtnFace);

    const QSize lower(522, 191);
    QTest::newRow("lower panel lowered outer bevel top-left: shadow")
        << bsSingle << bvLowered << 1 << bvRaised << clBtnFace << lower << QPoint(2, 2) << clBtnShadow;
    QTest::newRow("lower panel lowered outer bevel bottom-right: highlight")
        << bsSingle << bvLowered << 1 << bvRaised << clBtnFace << lower << QPoint(519, 188) << clBtnHighlight;
    QTest::newRow("lower panel raised inner bevel top-left: highlight")
        << bsSingle << bvLowered << 1 << bvRaised << clBtnFace << lower << QPoint(4, 4) << clBtnHighlight;
    QTest::newRow("lower panel raised inner bevel bottom-right: shadow")
        << bsSingle << bvLowered << 1 << bvRaised << clBtnFace << lower << QPoint(517, 186) << clBtnShadow;

    const QSize buttons(75, 174);
    QTest::newRow("button panel lowered bevel top-left: shadow")
        << bsNone << bvLowered << 0 << bvNone << clSilver << buttons << QPoint(0, 0) << clBtnShadow;
    QTest::newRow("button panel lowered bevel bottom-right: highlight")
        << bsNone << bvLowered << 0 << bvNone << clSilver << buttons << QPoint(74, 173) << clBtnHighlight;
    QTest::newRow("button panel inside: silver")
        << bsNone << bvLowered << 0 << bvNone << clSilver << buttons << QPoint(1, 1) << clSilver;
    QTest::newRow("button panel middle: silver")
        << bsNone << bvLowered << 0 << bvNone << clSilver << buttons << QPoint(37, 87) << clSilver;
}

void PanelTest::edgePixels()
{
    QFETCH(TBorderStyle, border);
    QFETCH(TBevelCut, outer);
    QFETCH(int, borderWidth);
    QFETCH(TBevelCut, inner);
    QFETCH(TColor, color);
    QFETCH(QSize, size);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, expected);

    TPanel panel;
    panel.SetBorderStyle(border);
    panel.SetBevelOuter(outer);
    panel.SetBorderWidth(borderWidth);
    panel.SetBevelInner(inner);
    panel.SetColor(color);
    panel.resize(size);
    const QImage image = panel.grab().toImage();
    QCOMPARE(image.size(), size);
    QCOMPARE(image.pixelColor(pixel), expected);
}

void PanelTest::colourReachesTheChildrenAsTheirWindowColour_data()
{
    QTest::addColumn<bool>("setColour");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<TColor>("ground");
    QTest::newRow("a new panel: button face") << false << TColor() << TColor(240, 240, 240);
    QTest::newRow("silver, set after the child came")
        << true << TColor(192, 192, 192) << TColor(192, 192, 192);
    QTest::newRow("red, set after the child came") << true << TColor(255, 0, 0) << TColor(255, 0, 0);
}

void PanelTest::colourReachesTheChildrenAsTheirWindowColour()
{
    QFETCH(bool, setColour);
    QFETCH(TColor, colour);
    QFETCH(TColor, ground);

    TPanel panel;
    auto* child = new QWidget(&panel);
    const QColor text = child->palette().color(QPalette::WindowText);
    if (setColour)
        panel.SetColor(colour);
    QCOMPARE(panel.palette().color(QPalette::Window), ground);
    QCOMPARE(child->palette().color(QPalette::Window), ground);
    QCOMPARE(child->palette().color(QPalette::Inactive, QPalette::Window), ground);
    // Only the window colour: the rest of the palette is what the panel inherits.
    QCOMPARE(child->palette().color(QPalette::WindowText), text);
}

QTEST_MAIN(PanelTest)
#include "tst_panel.moc"
