// When a shadow button and a colour button run their OnClick: one table of gestures for both.
#include "Fixtures.h"

#include <QTest>
#include <memory>

using namespace fixtures;

enum Kind { ShadowButton, LinkButton, RedButton };
enum Gesture {
    ClickAt,              // press and release at `at`
    ReleaseOutside,       // press at `at`, release outside the button
    DoubleClickAt,        // two clicks in quick succession at `at`
    RightClickAt,
    MiddleClickAt,
    MoveOffAndRelease,    // press at `at`, move off, release off the button
    MoveOffBackRelease,   // press at `at`, move off, move back, release at `at`
    DirectDoubleClick,    // press, release, double click, release sent to the button itself
    DirectPressDoubleClick  // as above with a press before the double click, as some platforms send
};
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Gesture)

class ClickRulesTest : public QObject {
    Q_OBJECT

private slots:
    void clicks_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("clicks");

        // Shadow button, 65 x 25, Deepth 5: the face is the ellipse in (0, 0)-(60, 20).
        QTest::newRow("shadow: click on the face runs it") << ShadowButton << ClickAt << QPoint(30, 10) << 1;
        QTest::newRow("shadow: click on a corner outside the ellipse runs it") << ShadowButton << ClickAt << QPoint(1, 1) << 1;
        QTest::newRow("shadow: click on the shadow runs it") << ShadowButton << ClickAt << QPoint(60, 15) << 1;
        QTest::newRow("shadow: click on the far corner runs it") << ShadowButton << ClickAt << QPoint(64, 24) << 1;
        QTest::newRow("shadow: release outside runs nothing") << ShadowButton << ReleaseOutside << QPoint(30, 10) << 0;
        QTest::newRow("shadow: double click runs it once") << ShadowButton << DoubleClickAt << QPoint(30, 10) << 1;
        QTest::newRow("shadow: double click, events sent directly, runs it once") << ShadowButton << DirectDoubleClick << QPoint(30, 10) << 1;
        QTest::newRow("shadow: double click with a second press runs it once") << ShadowButton << DirectPressDoubleClick << QPoint(30, 10) << 1;
        QTest::newRow("shadow: right button does nothing") << ShadowButton << RightClickAt << QPoint(30, 10) << 0;
        QTest::newRow("shadow: middle button does nothing") << ShadowButton << MiddleClickAt << QPoint(30, 10) << 0;
        QTest::newRow("shadow: move off and release off runs nothing") << ShadowButton << MoveOffAndRelease << QPoint(30, 10) << 0;
        QTest::newRow("shadow: move off, back and release inside runs it") << ShadowButton << MoveOffBackRelease << QPoint(30, 10) << 1;

        QTest::newRow("link: click runs it") << LinkButton << ClickAt << QPoint(88, 17) << 1;
        QTest::newRow("link: click on the unpainted last column runs it") << LinkButton << ClickAt << QPoint(176, 34) << 1;
        QTest::newRow("link: release outside runs nothing") << LinkButton << ReleaseOutside << QPoint(88, 17) << 0;
        QTest::newRow("link: double click runs it twice") << LinkButton << DoubleClickAt << QPoint(88, 17) << 2;
        QTest::newRow("link: double click, events sent directly, runs it twice") << LinkButton << DirectDoubleClick << QPoint(88, 17) << 2;
        QTest::newRow("link: double click with a second press runs it twice") << LinkButton << DirectPressDoubleClick << QPoint(88, 17) << 2;
        QTest::newRow("link: right button does nothing") << LinkButton << RightClickAt << QPoint(88, 17) << 0;
        QTest::newRow("link: middle button does nothing") << LinkButton << MiddleClickAt << QPoint(88, 17) << 0;
        QTest::newRow("link: move off and release off runs nothing") << LinkButton << MoveOffAndRelease << QPoint(88, 17) << 0;
        QTest::newRow("link: move off, back and release inside runs it") << LinkButton << MoveOffBackRelease << QPoint(88, 17) << 1;

        QTest::newRow("red: click on a corner outside the ellipse runs it") << RedButton << ClickAt << QPoint(0, 0) << 1;
        QTest::newRow("red: double click runs it twice") << RedButton << DoubleClickAt << QPoint(7, 7) << 2;
        QTest::newRow("red: release outside runs nothing") << RedButton << ReleaseOutside << QPoint(7, 7) << 0;
    }

    void clicks()
    {
        QFETCH(Kind, kind);
        QFETCH(Gesture, gesture);
        QFETCH(QPoint, at);
        QFETCH(int, clicks);

        // Room around the button, so that "off the button" is still inside the window.
        QWidget host;
        host.resize(320, 120);
        auto* panel = new TPanel(&host);
        panel->SetColor(clSilver);
        panel->setGeometry(200, 0, 75, 120);
        QWidget* button = nullptr;
        int count = 0;
        QObject* sender = nullptr;
        const TNotifyEvent onClick = [&](TObject* s) { ++count; sender = s; };
        if (kind == ShadowButton) {
            auto* b = new TShadowButton(panel);
            SetupShadowButton(b);
            b->OnClick = onClick;
            button = b;
        } else {
            auto* b = new TColor95Button(&host);
            if (kind == LinkButton)
                SetupLinkButton(b);
            else
                SetupRedButton(b);
            b->OnClick = onClick;
            button = b;
        }
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        const QPoint off = button->mapFrom(&host, QPoint(150, 110));
        QVERIFY(!button->rect().contains(off));
        switch (gesture) {
        case ClickAt:
            Click(button, at);
            break;
        case ReleaseOutside:
            Press(button, at);
            Release(button, off);
            break;
        case DoubleClickAt:
            DoubleClick(button, at);
            break;
        case RightClickAt:
            Click(button, at, Qt::RightButton);
            break;
        case MiddleClickAt:
            Click(button, at, Qt::MiddleButton);
            break;
        case MoveOffAndRelease:
            Press(button, at);
            Move(button, off);
            Release(button, off);
            break;
        case MoveOffBackRelease:
            Press(button, at);
            Move(button, off);
            Move(button, at);
            Release(button, at);
            break;
        case DirectDoubleClick:
        case DirectPressDoubleClick:
            QTest::mousePress(button, Qt::LeftButton, {}, at);
            QTest::mouseRelease(button, Qt::LeftButton, {}, at);
            if (gesture == DirectPressDoubleClick)
                QTest::mousePress(button, Qt::LeftButton, {}, at);
            QTest::mouseDClick(button, Qt::LeftButton, {}, at);
            QTest::mouseRelease(button, Qt::LeftButton, {}, at);
            break;
        }
        QCOMPARE(count, clicks);
        if (clicks)
            QCOMPARE(sender, button);
    }

    void shadowButtonStaysSunkFromPressToReleaseWherever()
    {
        QWidget host;
        host.resize(320, 120);
        auto* panel = new TPanel(&host);
        panel->SetColor(clSilver);
        panel->setGeometry(200, 0, 75, 120);
        auto* b = new TShadowButton(panel);
        SetupShadowButton(b);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        Press(b, QPoint(30, 10));
        QVERIFY(b->IsPressed());
        Move(b, b->mapFrom(&host, QPoint(20, 20)));
        QVERIFY(b->IsPressed());
        QCOMPARE(Pixel(OnScreen(b), 60, 15), clYellow);
        Release(b, b->mapFrom(&host, QPoint(20, 20)));
        QVERIFY(!b->IsPressed());
        QCOMPARE(Pixel(OnScreen(b), 60, 15), clBtnShadow);
    }
};

QTEST_MAIN(ClickRulesTest)
#include "ClickRulesTest.moc"
