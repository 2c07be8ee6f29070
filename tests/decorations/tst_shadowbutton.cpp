// The shadow button's look, normal and pressed, and what it shows while its command runs.
#include "platform/Application.h"
#include "platform/Exception.h"
#include "tests/decorations/Fixtures.h"

#include <QPainter>
#include <QTest>
#include <memory>

using namespace fixtures;

namespace {

// Points of the 65 x 25 button with Deepth 5 that tell the two faces apart: the left of the
// raised face, the top of the raised face, and a spot in the shadow that the sunk face covers.
const QPoint leftOfFace(3, 10);
const QPoint topOfFace(30, 2);
const QPoint inShadow(60, 15);

// The bounding box of the caption's ink: pixels where blue outweighs the yellow face.
QRect captionInk(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 128 && c.red() < 128)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

bool contains(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

}  // namespace

class ShadowButtonTest : public QObject {
    Q_OBJECT

    // The button inside a silver panel like the window's button column.
    std::unique_ptr<TPanel> panel;
    TShadowButton* button = nullptr;

private slots:
    void init()
    {
        panel = std::make_unique<TPanel>();
        panel->SetBevelOuter(bvLowered);
        panel->SetColor(clSilver);
        panel->resize(75, 174);
        button = new TShadowButton(panel.get());
        setupShadowButton(button);
    }
    void cleanup() { panel.reset(); }

    void raisedFaceHasShadowFaceAndGround()
    {
        const QImage image = grab(button);
        QCOMPARE(image.size(), QSize(65, 25));
        QCOMPARE(pixel(image, 0, 0), clSilver);
        QCOMPARE(pixel(image, 64, 0), clSilver);
        QCOMPARE(pixel(image, 64, 24), clSilver);
        QCOMPARE(pixel(image, 0, 24), clSilver);
        QCOMPARE(pixel(image, inShadow.x(), inShadow.y()), clBtnShadow);
        QCOMPARE(pixel(image, leftOfFace.x(), leftOfFace.y()), clYellow);
        QCOMPARE(pixel(image, topOfFace.x(), topOfFace.y()), clYellow);
    }

    // Every pixel outside the caption's ink is the ground, the shadow or the face, each where its
    // box puts it: the shadow the ellipse in (5, 5)-(65, 25) and the face the ellipse in
    // (0, 0)-(60, 20) outlined in silver; pressed, no shadow and the face in (5, 5)-(65, 25). The
    // expected picture is drawn from those boxes on the drawing surface, whose own pixels its
    // test holds.
    void shadowAndFaceLieInTheirBoxes_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::newRow("raised") << false;
        QTest::newRow("pressed") << true;
    }
    void shadowAndFaceLieInTheirBoxes()
    {
        QFETCH(bool, pressed);
        if (pressed)
            QTest::mousePress(peerWidget(button), Qt::LeftButton, {}, QPoint(30, 10));
        const QImage image = grab(button);
        QImage expected(65, 25, QImage::Format_RGB32);
        {
            QPainter painter(&expected);
            QtCanvas canvas(painter);
            canvas.fillRect({0, 0, 65, 25}, clSilver);
            if (!pressed) {
                canvas.setPen(clBtnShadow);
                canvas.setBrush(clBtnShadow);
                canvas.ellipse({5, 5, 65, 25});
            }
            canvas.setPen(clSilver);
            canvas.setBrush(clYellow);
            canvas.ellipse(pressed ? Rect{5, 5, 65, 25} : Rect{0, 0, 60, 20});
        }
        const QRect ink = captionInk(image).adjusted(-1, -1, 1, 1);
        QVERIFY(!ink.isEmpty());
        int differing = 0;
        QString first;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 65; ++x)
                if (!ink.contains(x, y) && image.pixelColor(x, y) != expected.pixelColor(x, y)) {
                    if (differing++ == 0)
                        first =
                            QStringLiteral("(%1, %2) is %3, not %4")
                                .arg(x)
                                .arg(y)
                                .arg(describe(image.pixelColor(x, y)), describe(expected.pixelColor(x, y)));
                }
        QVERIFY2(differing == 0,
                 qPrintable(QStringLiteral("%1 pixels differ; %2").arg(differing).arg(first)));
        if (pressed)
            QTest::mouseRelease(peerWidget(button), Qt::LeftButton, {}, QPoint(200, 200));
    }

    void pressedFaceSinksOntoTheShadowWithoutShadow()
    {
        QTest::mousePress(peerWidget(button), Qt::LeftButton, {}, QPoint(30, 10));
        QVERIFY(button->isPressed());
        const QImage image = grab(button);
        QCOMPARE(pixel(image, inShadow.x(), inShadow.y()), clYellow);
        QCOMPARE(pixel(image, leftOfFace.x(), leftOfFace.y()), clSilver);
        QCOMPARE(pixel(image, topOfFace.x(), topOfFace.y()), clSilver);
        QVERIFY(!contains(image, clBtnShadow));
        QTest::mouseRelease(peerWidget(button), Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(!button->isPressed());
        QCOMPARE(pixel(grab(button), inShadow.x(), inShadow.y()), clBtnShadow);
    }

    void pressedFaceIsTheRaisedFaceMovedByDeepth()
    {
        // Pixel for pixel: the face box (0, 0)-(60, 20) with its outline and caption, drawn without
        // the shadow, reappears at (5, 5)-(65, 25) while pressed, with the ground left and above.
        button->SetBorderColor(clRed);
        button->SetShadow(false);
        const QImage raised = grab(button);
        button->SetShadow(true);
        QTest::mousePress(peerWidget(button), Qt::LeftButton, {}, QPoint(30, 10));
        const QImage sunk = grab(button);
        QTest::mouseRelease(peerWidget(button), Qt::LeftButton, {}, QPoint(200, 200));
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 65; ++x) {
                const QColor expected = x < 5 || y < 5 ? QColor(clSilver) : pixel(raised, x - 5, y - 5);
                QVERIFY2(pixel(sunk, x, y) == expected,
                         qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
            }
    }

    void rightAndMiddleButtonsPressNothing_data()
    {
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void rightAndMiddleButtonsPressNothing()
    {
        QFETCH(Qt::MouseButton, mouseButton);
        int clicks = 0;
        button->OnClick = [&](Object*) { ++clicks; };
        QTest::mousePress(peerWidget(button), mouseButton, {}, QPoint(30, 10));
        QVERIFY(!button->isPressed());
        QCOMPARE(pixel(grab(button), inShadow.x(), inShadow.y()), clBtnShadow);
        QTest::mouseRelease(peerWidget(button), mouseButton, {}, QPoint(30, 10));
        QVERIFY(!button->isPressed());
        QCOMPARE(clicks, 0);
    }

    void faceHasAOnePixelOutlineInBorderColor()
    {
        button->SetBorderColor(clRed);
        const QImage image = grab(button);
        // Across the middle row and down the middle column: ground, one outline pixel, face.
        const int row = 10, column = 30;
        int x = 0;
        while (x < 65 && pixel(image, x, row) == clSilver)
            ++x;
        QCOMPARE(pixel(image, x, row), clRed);
        QCOMPARE(pixel(image, x + 1, row), clYellow);
        QCOMPARE(pixel(image, column, 0), clRed);
        QCOMPARE(pixel(image, column, 1), clYellow);

        button->SetBorder(false);
        QVERIFY(!contains(grab(button), clRed));
    }

    void noShadowWhenShadowIsOff()
    {
        button->SetShadow(false);
        const QImage image = grab(button);
        QCOMPARE(pixel(image, inShadow.x(), inShadow.y()), clSilver);
        QVERIFY(!contains(image, clBtnShadow));
    }

    void captionIsCentredInTheFaceBoxAndSinksWithIt()
    {
        const QRect raised = captionInk(grab(button));
        QVERIFY(!raised.isEmpty());
        // The ink is narrower than the text's advance, so allow for the side bearings.
        QVERIFY2(qAbs(raised.center().x() - 30) <= 2, qPrintable(QString::number(raised.center().x())));
        QVERIFY2(qAbs(raised.center().y() - 10) <= 3, qPrintable(QString::number(raised.center().y())));
        QVERIFY(contains(grab(button), clBlue));

        QTest::mousePress(peerWidget(button), Qt::LeftButton, {}, QPoint(30, 10));
        const QRect sunk = captionInk(grab(button));
        QCOMPARE(sunk, raised.translated(5, 5));
        QTest::mouseRelease(peerWidget(button), Qt::LeftButton, {}, QPoint(30, 10));
    }

    void groundIsTheParentsColour_data()
    {
        QTest::addColumn<bool>("inPanel");
        QTest::addColumn<QColor>("parentColour");
        QTest::newRow("silver panel") << true << QColor(clSilver);
        QTest::newRow("red panel") << true << QColor(clRed);
        QTest::newRow("plain widget: its window colour") << false << QColor(10, 20, 30);
    }
    void groundIsTheParentsColour()
    {
        QFETCH(bool, inPanel);
        QFETCH(QColor, parentColour);
        std::unique_ptr<QWidget> parent;
        if (inPanel) {
            auto p = std::make_unique<TPanel>();
            p->SetColor(toTColor(parentColour));
            parent = std::move(p);
        } else {
            parent = std::make_unique<QWidget>();
            QPalette palette = parent->palette();
            palette.setColor(QPalette::Window, parentColour);
            parent->setPalette(palette);
        }
        auto* b = new TShadowButton(parent.get());
        setupShadowButton(b);
        const QImage image = grab(b);
        QCOMPARE(pixel(image, 0, 0), parentColour);
        QCOMPARE(pixel(image, 64, 24), parentColour);
    }

    void deepthAcceptsZeroToTwelve_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("kept");
        QTest::newRow("0 is taken") << 0 << 0;
        QTest::newRow("12 is taken") << 12 << 12;
        QTest::newRow("-1 is ignored") << -1 << 5;
        QTest::newRow("13 is ignored") << 13 << 5;
    }
    void deepthAcceptsZeroToTwelve()
    {
        QFETCH(int, requested);
        QFETCH(int, kept);
        button->SetDeepth(requested);
        QCOMPARE(button->Deepth(), kept);
    }

    void takesNoFocus() { QCOMPARE(peerWidget(button)->focusPolicy(), Qt::NoFocus); }

    void showsThePressedFaceWhileItsCommandRuns()
    {
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        bool pressedInHandler = false;
        QColor shadowSpot, leftSpot;
        button->OnClick = [&](Object*) {
            pressedInHandler = button->isPressed();
            // What the screen shows, not a fresh paint of the current state.
            const QImage screen = onScreen(button);
            shadowSpot = pixel(screen, inShadow.x(), inShadow.y());
            leftSpot = pixel(screen, leftOfFace.x(), leftOfFace.y());
        };
        // Sent straight to the button, with no event processing in between, so only a repaint at
        // once gets the sunk face onto the screen before the command runs.
        QTest::mousePress(peerWidget(button), Qt::LeftButton, {}, QPoint(30, 10));
        QTest::mouseRelease(peerWidget(button), Qt::LeftButton, {}, QPoint(30, 10));
        QVERIFY(pressedInHandler);
        QCOMPARE(shadowSpot, clYellow);
        QCOMPARE(leftSpot, clSilver);
        // Afterwards the raised face is back on the screen.
        QVERIFY(!button->isPressed());
        QCOMPARE(pixel(onScreen(button), inShadow.x(), inShadow.y()), clBtnShadow);
    }

    void anErrorInTheCommandIsReportedAndTheButtonComesBackUp()
    {
        static int argc = 1;
        static char name[] = "ShadowButtonTest";
        static char* argv[] = {name, nullptr};
        TApplication application(argc, argv);
        QString reported;
        application.setErrorReporter([&](const QString&, const QString& text) { reported = text; });
        button->OnClick = [](Object*) { throw Exception(QStringLiteral("Command failed")); };
        QTest::mousePress(peerWidget(button), Qt::LeftButton, {}, QPoint(30, 10));
        QTest::mouseRelease(peerWidget(button), Qt::LeftButton, {}, QPoint(30, 10));
        QCOMPARE(reported, QStringLiteral("Command failed."));
        QVERIFY(!button->isPressed());
        QCOMPARE(pixel(grab(button), inShadow.x(), inShadow.y()), clBtnShadow);
    }
};

QTEST_MAIN(ShadowButtonTest)
#include "tst_shadowbutton.moc"
