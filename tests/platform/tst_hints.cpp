// Hints: which controls show one and with what text (inherited from parents), and the timing the
// application object keeps itself: 500 ms resting, 50 ms when moving on from a shown hint, gone
// after 2500 ms, and no timer at all once the pointer rests with nothing left to do.
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/SpinEdit.h"
#include "tests/support/ApplicationTestAccess.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

namespace {
int argcForApp = 1;
char appName[] = "tst_hints";
char* argvForApp[] = {appName, nullptr};
}  // namespace

class HintsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void effectiveHint_data();
    void effectiveHint();
    void hintShowsAfterResting500AndGoesAfter2500();
    void movingOnFromAShownHintTakes50();
    void movingOnAfterTheHintWentTakes500Again();
    void movementOnTheSameControlRestartsThePause();
    void controlWithoutHintStartsNoTimer();
    void pressCancelsAWaitingHint();
    void inputEndsTheHint_data();
    void inputEndsTheHint();
    void leavingTheWindowEndsTheHint_data();
    void leavingTheWindowEndsTheHint();
    void qtsOwnTooltipEventIsSwallowed();
    void hintIsDrawnOnInfoBackground();

private:
    QPoint centre(QWidget* w) const { return w->mapTo(form, w->rect().center()); }
    void moveTo(QWidget* w, QPoint offset = {})
    {
        QTest::mouseMove(form->windowHandle(), centre(w) + offset);
    }
    const HintController& hints() const { return ApplicationTestAccess::hints(*app); }
    void expectHintWindowShowing(const QString& text)
    {
        QWidget* hint = hints().window();
        QVERIFY(hint);
        QVERIFY(hint->isVisible());
        auto* label = qobject_cast<QLabel*>(hint);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QVERIFY(!QToolTip::isVisible());
    }

    std::unique_ptr<TApplication> app;
    TForm* form = nullptr;
    TPanel* panel1 = nullptr;
    TLabel* label3 = nullptr;
    QWidget* background1 = nullptr;
    TPanel* panel2 = nullptr;
    TLabel* label1 = nullptr;
    TSpinEdit* spinEdit1 = nullptr;
    TPanel* panel3 = nullptr;
    QWidget* button = nullptr;
};

void HintsTest::initTestCase()
{
    app = std::make_unique<TApplication>(argcForApp, argvForApp);
}

void HintsTest::cleanupTestCase()
{
    app.reset();
}

void HintsTest::init()
{
    form = new TForm;
    form->setPlacement(0, 0, 522, 241);
    panel1 = new TPanel(form);
    SetBounds(panel1, 0, 0, 522, 50);
    SetHint(panel1, QStringLiteral("MINIMIZE"), true, false);
    background1 = new QWidget(panel1);  // carries no hint settings of its own at all
    SetBounds(background1, 3, 3, 60, 40);
    label3 = new TLabel(panel1);
    SetBounds(label3, 72, 3, 375, 38);
    label3->SetCaption(QStringLiteral("TREMALUX"));
    SetHint(label3, QString(), false, true);

    panel2 = new TPanel(form);
    SetBounds(panel2, 0, 50, 522, 191);
    SetHint(panel2, QString(), false, true);
    label1 = new TLabel(panel2);
    SetBounds(label1, 305, 164, 110, 13);
    label1->SetCaption(QStringLiteral("Numbers to choose"));
    SetHint(label1, QString(), false, true);
    spinEdit1 = new TSpinEdit(panel2);
    SetBounds(spinEdit1, 67, 120, 50, 36);
    SetHint(spinEdit1, QStringLiteral("Maximum number to choose"), true, false);
    panel3 = new TPanel(panel2);
    SetBounds(panel3, 437, 8, 75, 174);
    SetHint(panel3, QString(), false, true);
    button = new QWidget(panel3);
    SetBounds(button, 5, 6, 65, 25);
    SetHint(button, QStringLiteral("CHOOSE NUMBERS"), true, false);

    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // Start from a control without hint, so every test begins with no timer running.
    moveTo(label1);
    QCOMPARE(hints().pendingDelay(), -1);
}

void HintsTest::cleanup()
{
    delete form;
    form = nullptr;
    QToolTip::hideText();
}

void HintsTest::effectiveHint_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("the banner panel shows its own text") << "panel1" << true << "MINIMIZE";
    QTest::newRow("the banner title follows the panel and borrows its text")
        << "label3" << true << "MINIMIZE";
    QTest::newRow("a control with no settings follows its parent") << "background1" << true << "MINIMIZE";
    QTest::newRow("the lower panel inherits hints off from the window") << "panel2" << false << "";
    QTest::newRow("a label in the lower panel shows none") << "label1" << false << "";
    QTest::newRow("a spin editor shows its own") << "spinEdit1" << true << "Maximum number to choose";
    QTest::newRow("the spin editor's field is part of it") << "field" << true << "Maximum number to choose";
    QTest::newRow("a nested panel inherits off") << "panel3" << false << "";
    QTest::newRow("a button in the nested panel shows its own") << "button" << true << "CHOOSE NUMBERS";
    QTest::newRow("the window itself shows none") << "form" << false << "";
}

void HintsTest::effectiveHint()
{
    QFETCH(QString, control);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    const QMap<QString, QWidget*> controls{{"panel1", panel1},
                                           {"label3", label3},
                                           {"background1", background1},
                                           {"panel2", panel2},
                                           {"label1", label1},
                                           {"spinEdit1", spinEdit1},
                                           {"field", spinEdit1->editor()},
                                           {"panel3", panel3},
                                           {"button", button},
                                           {"form", form}};
    QWidget* w = controls.value(control);
    QVERIFY(w);
    QCOMPARE(effectiveShowHint(w), shown);
    if (shown)
        QCOMPARE(::effectiveHint(w), text);
}

void HintsTest::hintShowsAfterResting500AndGoesAfter2500()
{
    QCOMPARE(TApplication::HintPause, 500);
    QCOMPARE(TApplication::HintHidePause, 2500);
    moveTo(label3);
    QCOMPARE(hints().pendingDelay(), 500);
    QCOMPARE(hints().shownControl(), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(hints().shownText(), QStringLiteral("MINIMIZE"), 10000);
    QCOMPARE(hints().shownControl(), label3);
    expectHintWindowShowing(QStringLiteral("MINIMIZE"));
    QCOMPARE(hints().pendingDelay(), -1);
    QCOMPARE(hints().pendingHideDelay(), 2500);

    QTRY_COMPARE_WITH_TIMEOUT(hints().shownText(), QString(), 20000);
    QVERIFY(hints().window());
    QVERIFY(!hints().window()->isVisible());
    // Gone, and nothing left running while the pointer rests; moving on the same control does
    // not bring it back.
    QCOMPARE(hints().pendingDelay(), -1);
    QCOMPARE(hints().pendingHideDelay(), -1);
    moveTo(label3, {3, 1});
    QCOMPARE(hints().pendingDelay(), -1);
}

void HintsTest::movingOnFromAShownHintTakes50()
{
    QCOMPARE(TApplication::HintShortPause, 50);
    moveTo(panel1, {0, 20});  // the banner's edge
    QTRY_COMPARE_WITH_TIMEOUT(hints().shownText(), QStringLiteral("MINIMIZE"), 10000);
    moveTo(spinEdit1);
    QCOMPARE(hints().pendingDelay(), 50);
    QCOMPARE(hints().shownText(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(hints().shownText(), QStringLiteral("Maximum number to choose"), 10000);
    QCOMPARE(hints().shownControl(), spinEdit1);
    // Moving over the editor's parts (field, then arrows) keeps the same hint up, also after
    // the pointer has rested there a while.
    moveTo(spinEdit1, {-18, 5});
    moveTo(spinEdit1, {18, 5});
    QCOMPARE(hints().shownText(), QStringLiteral("Maximum number to choose"));
    QCOMPARE(hints().pendingDelay(), -1);
    QTest::qWait(1000);
    expectHintWindowShowing(QStringLiteral("Maximum number to choose"));
}

void HintsTest::movingOnAfterTheHintWentTakes500Again()
{
    moveTo(button);
    QTRY_COMPARE_WITH_TIMEOUT(hints().shownText(), QStringLiteral("CHOOSE NUMBERS"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(hints().shownText(), QString(), 20000);
    moveTo(spinEdit1);
    QCOMPARE(hints().pendingDelay(), 500);
}

void HintsTest::movementOnTheSameControlRestartsThePause()
{
    moveTo(spinEdit1);
    QCOMPARE(hints().pendingDelay(), 500);
    moveTo(spinEdit1, {2, 2});
    QCOMPARE(hints().pendingDelay(), 500);
    QCOMPARE(hints().shownText(), QString());
}

void HintsTest::controlWithoutHintStartsNoTimer()
{
    moveTo(panel3, {0, 60});
    QCOMPARE(hints().pendingDelay(), -1);
    moveTo(panel2, {-100, -40});
    QCOMPARE(hints().pendingDelay(), -1);
    QCOMPARE(hints().pendingHideDelay(), -1);
}

void HintsTest::pressCancelsAWaitingHint()
{
    moveTo(button);
    QCOMPARE(hints().pendingDelay(), 500);
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, centre(button));
    QCOMPARE(hints().pendingDelay(), -1);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, centre(button));
}

void HintsTest::inputEndsTheHint_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("shown");
    for (const char* input : {"a wheel turn", "a key press"}) {
        QTest::addRow("%s while waiting", input) << QString::fromLatin1(input) << false;
        QTest::addRow("%s while shown", input) << QString::fromLatin1(input) << true;
    }
}

// A hint is for a pointer at rest: the user turning the wheel or typing is doing something else,
// and a waiting hint does not come nor a shown one stay.
void HintsTest::inputEndsTheHint()
{
    QFETCH(QString, input);
    QFETCH(bool, shown);
    moveTo(button);
    QCOMPARE(hints().pendingDelay(), 500);
    if (shown)
        QTRY_COMPARE_WITH_TIMEOUT(hints().shownText(), QStringLiteral("CHOOSE NUMBERS"), 10000);
    if (input == QLatin1String("a wheel turn")) {
        const QPointF at = centre(button);
        QWheelEvent wheel(at, form->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(button, &wheel);
    } else {
        QTest::keyPress(form, Qt::Key_A);
    }
    QCOMPARE(hints().pendingDelay(), -1);
    QCOMPARE(hints().pendingHideDelay(), -1);
    QCOMPARE(hints().shownText(), QString());
    if (hints().window())
        QVERIFY(!hints().window()->isVisible());
}

void HintsTest::leavingTheWindowEndsTheHint_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("shown");
    for (const char* way : {"pointer leaves the window", "pointer moves outside", "window deactivated"}) {
        QTest::addRow("%s while waiting", way) << QString::fromLatin1(way) << false;
        QTest::addRow("%s while shown", way) << QString::fromLatin1(way) << true;
    }
}

// A hint belongs to the pointer resting on the window: once the pointer is elsewhere or the user
// has turned to another window, neither a waiting nor a showing hint is left behind, and no timer
// runs on.
void HintsTest::leavingTheWindowEndsTheHint()
{
    QFETCH(QString, way);
    QFETCH(bool, shown);
    moveTo(button);
    QCOMPARE(hints().pendingDelay(), 500);
    if (shown) {
        QTRY_COMPARE_WITH_TIMEOUT(hints().shownText(), QStringLiteral("CHOOSE NUMBERS"), 10000);
        expectHintWindowShowing(QStringLiteral("CHOOSE NUMBERS"));
    }
    if (way == QLatin1String("pointer leaves the window")) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(form, &leave);
    } else if (way == QLatin1String("pointer moves outside")) {
        QTest::mouseMove(form->windowHandle(), QPoint(form->width() + 40, form->height() + 40));
    } else {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(form, &deactivate);
    }
    QCOMPARE(hints().pendingDelay(), -1);
    QCOMPARE(hints().pendingHideDelay(), -1);
    QCOMPARE(hints().shownText(), QString());
    if (hints().window())
        QVERIFY(!hints().window()->isVisible());
    // Nothing comes back by itself while the pointer stays away.
    QTest::qWait(700);
    QCOMPARE(hints().shownText(), QString());
}

void HintsTest::qtsOwnTooltipEventIsSwallowed()
{
    button->setToolTip(QStringLiteral("Qt's own"));
    QHelpEvent event(QEvent::ToolTip, button->rect().center(), button->mapToGlobal(button->rect().center()));
    QVERIFY(QApplication::sendEvent(button, &event));
    QVERIFY(!QToolTip::isVisible() || QToolTip::text() != QStringLiteral("Qt's own"));
}

void HintsTest::hintIsDrawnOnInfoBackground()
{
    moveTo(button);
    QTRY_COMPARE_WITH_TIMEOUT(hints().shownText(), QStringLiteral("CHOOSE NUMBERS"), 10000);
    QWidget* hint = hints().window();
    QVERIFY(hint);
    const QImage image = hint->grab().toImage();
    // Inside the one-pixel frame, at a corner the text does not reach.
    QCOMPARE(image.pixelColor(1, 1), clInfoBk);
    QCOMPARE(hint->palette().color(QPalette::WindowText), clInfoText);
    // Below and right of the pointer, not over the control under it.
    const QPoint pointer = button->mapToGlobal(button->rect().center());
    QVERIFY(hint->geometry().top() > pointer.y());
    QVERIFY(!hint->geometry().contains(pointer));
}

QTEST_MAIN(HintsTest)
#include "tst_hints.moc"
