// When a shadow button and a colour button run their OnClick: one table of gestures for both.
#include "tests/decorations/Fixtures.h"

#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>
#include <QTest>
#include <memory>

using namespace fixtures;

enum Kind { ShadowButton, LinkButton, RedButton };
enum Gesture {
    ClickAt,  // press and release at `at`
    ReleaseOutside,  // press at `at`, release outside the button
    DoubleClickAt,  // two clicks in quick succession at `at`
    RightClickAt,
    MiddleClickAt,
    MoveOffAndRelease,  // press at `at`, move off, release off the button
    MoveOffBackRelease,  // press at `at`, move off, move back, release at `at`
    DirectDoubleClick,  // press, release, double click, release sent to the button itself
    DirectPressDoubleClick  // as above with a press before the double click, as some platforms send
};
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Gesture)

// A window with a silver panel in it, the width of the window's column of commands, and room
// around it, so that "off the button" is still inside the window.
struct ButtonPanel {
    QWidget host;
    TPanel* panel = new TPanel(&host);
    ButtonPanel()
    {
        host.resize(320, 120);
        panel->SetColor(clSilver);
        panel->setGeometry(200, 0, 75, 120);
    }
};

// Counts the double-click events that reach shadow buttons, so a test can show that Qt did make
// the press a double click.
class DoubleClickWatcher : public QObject {
public:
    DoubleClickWatcher(int* counter, QObject* parent) : QObject(parent), count(counter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && paintedControlOf<TShadowButton>(watched))
            ++*count;
        return false;
    }

private:
    int* count;
};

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
        QTest::newRow("shadow: click on a corner outside the ellipse runs it")
            << ShadowButton << ClickAt << QPoint(1, 1) << 1;
        QTest::newRow("shadow: click on the shadow runs it")
            << ShadowButton << ClickAt << QPoint(60, 15) << 1;
        QTest::newRow("shadow: click on the far corner runs it")
            << ShadowButton << ClickAt << QPoint(64, 24) << 1;
        QTest::newRow("shadow: release outside runs nothing")
            << ShadowButton << ReleaseOutside << QPoint(30, 10) << 0;
        QTest::newRow("shadow: double click runs it once")
            << ShadowButton << DoubleClickAt << QPoint(30, 10) << 1;
        QTest::newRow("shadow: double click, events sent directly, runs it once")
            << ShadowButton << DirectDoubleClick << QPoint(30, 10) << 1;
        QTest::newRow("shadow: double click with a second press runs it once")
            << ShadowButton << DirectPressDoubleClick << QPoint(30, 10) << 1;
        QTest::newRow("shadow: right button does nothing")
            << ShadowButton << RightClickAt << QPoint(30, 10) << 0;
        QTest::newRow("shadow: middle button does nothing")
            << ShadowButton << MiddleClickAt << QPoint(30, 10) << 0;
        QTest::newRow("shadow: move off and release off runs nothing")
            << ShadowButton << MoveOffAndRelease << QPoint(30, 10) << 0;
        QTest::newRow("shadow: move off, back and release inside runs it")
            << ShadowButton << MoveOffBackRelease << QPoint(30, 10) << 1;

        QTest::newRow("link: click runs it") << LinkButton << ClickAt << QPoint(88, 17) << 1;
        QTest::newRow("link: click on the unpainted last column runs it")
            << LinkButton << ClickAt << QPoint(176, 34) << 1;
        QTest::newRow("link: release outside runs nothing")
            << LinkButton << ReleaseOutside << QPoint(88, 17) << 0;
        QTest::newRow("link: double click runs it twice")
            << LinkButton << DoubleClickAt << QPoint(88, 17) << 2;
        QTest::newRow("link: double click, events sent directly, runs it twice")
            << LinkButton << DirectDoubleClick << QPoint(88, 17) << 2;
        QTest::newRow("link: double click with a second press runs it twice")
            << LinkButton << DirectPressDoubleClick << QPoint(88, 17) << 2;
        QTest::newRow("link: right button does nothing") << LinkButton << RightClickAt << QPoint(88, 17) << 0;
        QTest::newRow("link: middle button does nothing")
            << LinkButton << MiddleClickAt << QPoint(88, 17) << 0;
        QTest::newRow("link: move off and release off runs nothing")
            << LinkButton << MoveOffAndRelease << QPoint(88, 17) << 0;
        QTest::newRow("link: move off, back and release inside runs it")
            << LinkButton << MoveOffBackRelease << QPoint(88, 17) << 1;

        QTest::newRow("red: click on a corner outside the ellipse runs it")
            << RedButton << ClickAt << QPoint(0, 0) << 1;
        QTest::newRow("red: double click runs it twice") << RedButton << DoubleClickAt << QPoint(7, 7) << 2;
        QTest::newRow("red: release outside runs nothing")
            << RedButton << ReleaseOutside << QPoint(7, 7) << 0;
    }

    void clicks()
    {
        QFETCH(Kind, kind);
        QFETCH(Gesture, gesture);
        QFETCH(QPoint, at);
        QFETCH(int, clicks);

        // Room around the button, so that "off the button" is still inside the window.
        ButtonPanel column;
        QWidget& host = column.host;
        TPanel* panel = column.panel;
        QWidget* button = nullptr;
        int count = 0;
        QObject* sender = nullptr;
        const NotifyEvent onClick = [&](Object* s) {
            ++count;
            sender = s;
        };
        if (kind == ShadowButton) {
            auto* b = new TShadowButton(panel);
            setupShadowButton(b);
            b->OnClick = onClick;
            button = peerWidget(b);
        } else {
            auto* b = new TColor95Button(&host);
            if (kind == LinkButton)
                setupLinkButton(b);
            else
                setupRedButton(b);
            b->OnClick = onClick;
            button = peerWidget(b);
        }
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        const QPoint off = button->mapFrom(&host, QPoint(150, 110));
        QVERIFY(!button->rect().contains(off));
        switch (gesture) {
        case ClickAt:
            click(button, at);
            break;
        case ReleaseOutside:
            press(button, at);
            release(button, off);
            break;
        case DoubleClickAt:
            doubleClick(button, at);
            break;
        case RightClickAt:
            click(button, at, Qt::RightButton);
            break;
        case MiddleClickAt:
            click(button, at, Qt::MiddleButton);
            break;
        case MoveOffAndRelease:
            press(button, at);
            move(button, off);
            release(button, off);
            break;
        case MoveOffBackRelease:
            press(button, at);
            move(button, off);
            move(button, at);
            release(button, at);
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

    // Qt reports a quick second press within a few pixels of the first as a double click, even
    // when the first was on something else. Two shadow buttons four pixels apart, as in the
    // window's column of commands: a click on a button counts as the second click of a double
    // click only when the press before it was on that same button.
    void quickClicksBesideAShadowButton_data()
    {
        QTest::addColumn<QPoint>("first");  // in the panel
        QTest::addColumn<int>("upperClicks");
        QTest::addColumn<int>("lowerClicks");
        QTest::newRow("upper button's last row, then the lower's first: each runs")
            << QPoint(30, 30) << 1 << 1;
        QTest::newRow("the gap between them, then the lower button: it runs") << QPoint(30, 32) << 0 << 1;
        QTest::newRow("the lower button twice: a double click runs it once") << QPoint(30, 34) << 0 << 1;
    }
    void quickClicksBesideAShadowButton()
    {
        QFETCH(QPoint, first);
        QFETCH(int, upperClicks);
        QFETCH(int, lowerClicks);
        ButtonPanel column;
        QWidget& host = column.host;
        TPanel* panel = column.panel;
        auto* upper = new TShadowButton(panel);
        setupShadowButton(upper);
        auto* lower = new TShadowButton(panel);
        setupShadowButton(lower, "CLEAR");
        peerWidget(lower)->move(5, 34);  // the upper one ends at row 30
        int upperCount = 0, lowerCount = 0;
        upper->OnClick = [&](Object*) { ++upperCount; };
        lower->OnClick = [&](Object*) { ++lowerCount; };
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        QWindow* window = host.windowHandle();
        const QPoint second(230, 35);  // host coordinates: the lower button's second row
        QVERIFY(QLineF(panel->mapTo(&host, first), second).length()
                <= QGuiApplication::styleHints()->mouseDoubleClickDistance());
        QTest::mouseClick(window, Qt::LeftButton, {}, panel->mapTo(&host, first));
        // QTest spaces clicks a double-click interval apart; take that back, so that Qt sees the
        // next press as the second of a double click.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        int doubleClicks = 0;
        auto* watcher = new DoubleClickWatcher(&doubleClicks, &host);
        qApp->installEventFilter(watcher);
        QTest::mouseClick(window, Qt::LeftButton, {}, second);
        qApp->removeEventFilter(watcher);
        QVERIFY2(doubleClicks > 0, "the second press did not reach the lower button as a double click");
        QCOMPARE(upperCount, upperClicks);
        QCOMPARE(lowerCount, lowerClicks);
    }

    // Hover while the left button is held from a press elsewhere in the window: Qt's grab sends
    // the moves to the pressed control, yet the colour button under the pointer shows its hover
    // face, loses it on leaving, and a release over it runs nothing, since the press was not on it.
    void hoverWhileHeldFromAPressElsewhere_data()
    {
        QTest::addColumn<Kind>("hovered");  // LinkButton or RedButton
        QTest::addColumn<QString>("pressOn");  // "background", "link", "red" or "shadow"
        QTest::newRow("link button, press on the background") << LinkButton << QStringLiteral("background");
        QTest::newRow("red button, press on the background") << RedButton << QStringLiteral("background");
        QTest::newRow("link button, press on the red button") << LinkButton << QStringLiteral("red");
        QTest::newRow("red button, press on the link button") << RedButton << QStringLiteral("link");
        QTest::newRow("link button, press on a shadow button") << LinkButton << QStringLiteral("shadow");
    }
    void hoverWhileHeldFromAPressElsewhere()
    {
        QFETCH(Kind, hovered);
        QFETCH(QString, pressOn);
        ButtonPanel column;
        QWidget& host = column.host;
        // As in the window: the gradient beneath, the colour buttons drawn on it.
        auto* background = new TBackground(&host);
        setupMainArea(background);
        peerWidget(background)->setGeometry(0, 0, 200, 120);
        auto* link = new TColor95Button(&host);
        setupLinkButton(link);
        auto* red = new TColor95Button(&host);
        setupRedButton(red);
        auto* shadow = new TShadowButton(column.panel);
        setupShadowButton(shadow);
        // The main area's background runs nothing, as in the window; the buttons count.
        QMap<QString, int> clicks;
        link->OnClick = [&](Object*) { ++clicks["link"]; };
        red->OnClick = [&](Object*) { ++clicks["red"]; };
        shadow->OnClick = [&](Object*) { ++clicks["shadow"]; };
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        const QMap<QString, QPoint> pressAt{{"background", {100, 100}},
                                            {"link", peerWidget(link)->mapTo(&host, QPoint(88, 17))},
                                            {"red", peerWidget(red)->mapTo(&host, QPoint(7, 7))},
                                            {"shadow", peerWidget(shadow)->mapTo(&host, QPoint(30, 10))}};
        TColor95Button* target = hovered == LinkButton ? link : red;
        // A spot of the inner area away from the caption, and its colour hovered and normal.
        const QPoint spot = hovered == LinkButton ? QPoint(4, 30) : QPoint(7, 7);
        const QColor hoverFace = hovered == LinkButton ? QColor(152, 24, 152) : QColor(255, 24, 24);
        const QPoint onTarget = peerWidget(target)->mapTo(&host, spot);
        const QPoint away(120, 100);  // the background, off every button

        QWindow* window = host.windowHandle();
        QTest::mouseMove(window, pressAt[pressOn]);
        QTest::mousePress(window, Qt::LeftButton, {}, pressAt[pressOn]);
        QTest::mouseMove(window, away);
        QCOMPARE(target->state(), bs95Normal);
        QTest::mouseMove(window, onTarget);
        QCOMPARE(target->state(), bs95Hovered);
        QCOMPARE(pixel(onScreen(target), spot.x(), spot.y()), hoverFace);
        QTest::mouseMove(window, away);
        QCOMPARE(target->state(), bs95Normal);
        QVERIFY(pixel(onScreen(target), spot.x(), spot.y()) != hoverFace);
        QTest::mouseMove(window, onTarget);
        QCOMPARE(target->state(), bs95Hovered);
        QTest::mouseRelease(window, Qt::LeftButton, {}, onTarget);
        QVERIFY2(clicks.isEmpty(), qPrintable(QStringList(clicks.keys()).join(QLatin1Char(' '))));
        QCOMPARE(target->state(), bs95Hovered);
    }

    void shadowButtonStaysSunkFromPressToReleaseWherever()
    {
        ButtonPanel column;
        QWidget& host = column.host;
        TPanel* panel = column.panel;
        auto* b = new TShadowButton(panel);
        setupShadowButton(b);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        press(b, QPoint(30, 10));
        QVERIFY(b->isPressed());
        move(b, peerWidget(b)->mapFrom(&host, QPoint(20, 20)));
        QVERIFY(b->isPressed());
        QCOMPARE(pixel(onScreen(b), 60, 15), clYellow);
        release(b, peerWidget(b)->mapFrom(&host, QPoint(20, 20)));
        QVERIFY(!b->isPressed());
        QCOMPARE(pixel(onScreen(b), 60, 15), clBtnShadow);
    }
};

QTEST_MAIN(ClickRulesTest)
#include "tst_clickrules.moc"
