// The form holds its stored place: what the window system reports as a move, a resize, a
// maximize or full screen is put back, a storm of changes that outlasts the put-backs of a round
// still ends with the window at its place, a window manager that insists is left its way after a
// few tries and one more, and the form's own moves are not fought. A stored place that reaches
// past the screen's available area moves in just far enough, and is the place held from then on.
#include "platform/Form.h"
#include "tests/support/StoredPlace.h"

#include <QWindow>
#include <QtTest>

// Notes every geometry and state that the window system reports to the form, so a test knows the
// window manager's change has arrived even when the put-back follows within the same pass.
class Reports : public QObject {
public:
    QList<QRect> geometries;
    QList<Qt::WindowStates> states;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->spontaneous() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            geometries.append(widget->geometry());
        if (event->spontaneous() && event->type() == QEvent::WindowStateChange)
            states.append(widget->windowState());
        return false;
    }
};

// A window manager that will not have the window anywhere but at its own place: it answers every
// move of the form elsewhere by setting its own place again, and counts those answers.
class InsistingWindowManager : public QObject {
public:
    InsistingWindowManager(QWidget* managed, const QRect& place) : form(managed), insisted(place)
    {
        form->installEventFilter(this);
    }
    int undone = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The form's put-back, however many events it comes in, gets one answer.
        if (event->type() == QEvent::Move && form->geometry() != insisted && !answering) {
            ++undone;
            answering = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    answering = false;
                    form->windowHandle()->setGeometry(insisted);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* form;
    QRect insisted;
    bool answering = false;
};

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowSystemChangesArePutBack_data();
    void windowSystemChangesArePutBack();
    void aStormOfChangesEndsAtThePlacement_data();
    void aStormOfChangesEndsAtThePlacement();
    void aWindowManagerThatInsistsIsLeftItsWayAfterAFewTries();
    void minimizedStaysMinimized();
    void aPlaceReachingPastTheScreenMovesInJustFarEnough_data();
    void aPlaceReachingPastTheScreenMovesInJustFarEnough();

private:
    static constexpr QRect Placement = storedPlace;
    // What a window manager does: it changes the native window, and the form hears of it from
    // the window system.
    void windowManagerSets(const QRect& geometry) const { form->windowHandle()->setGeometry(geometry); }
    bool atPlacement() const
    {
        return form->geometry() == Placement && form->windowState() == Qt::WindowNoState;
    }

    TForm* form = nullptr;
    Reports reports;
};

void FormTest::init()
{
    form = new TForm;
    form->SetBorderStyle(bsNone);
    form->setPlacement(Placement.left(), Placement.top(), Placement.width(), Placement.height());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_VERIFY(atPlacement());
    form->installEventFilter(&reports);
    reports.geometries.clear();
    reports.states.clear();
}

void FormTest::cleanup()
{
    delete form;
    form = nullptr;
}

void FormTest::windowSystemChangesArePutBack_data()
{
    QTest::addColumn<QRect>("geometry");  // empty: no change of geometry
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("a resize to 800 x 600") << QRect(164, 149, 800, 600) << Qt::WindowNoState;
    QTest::newRow("a move and resize to 100,100, 700 x 500")
        << QRect(100, 100, 700, 500) << Qt::WindowNoState;
    QTest::newRow("a move to 0,0") << QRect(0, 0, 522, 241) << Qt::WindowNoState;
    QTest::newRow("maximized") << QRect() << Qt::WindowMaximized;
    QTest::newRow("full screen") << QRect() << Qt::WindowFullScreen;
}

void FormTest::windowSystemChangesArePutBack()
{
    QFETCH(QRect, geometry);
    QFETCH(Qt::WindowState, state);
    if (!geometry.isEmpty())
        windowManagerSets(geometry);
    if (state != Qt::WindowNoState)
        form->windowHandle()->setWindowState(state);
    // The change arrives first, then the put-back.
    if (!geometry.isEmpty())
        QTRY_VERIFY(reports.geometries.contains(geometry));
    else
        QTRY_VERIFY(reports.states.contains(state));
    QTRY_VERIFY2(atPlacement(), qPrintable(QStringLiteral("at %1,%2 %3 x %4, state %5")
                                               .arg(form->x())
                                               .arg(form->y())
                                               .arg(form->width())
                                               .arg(form->height())
                                               .arg(int(form->windowState()))));
}

void FormTest::aStormOfChangesEndsAtThePlacement_data()
{
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<bool>("resize");  // else a move
    QTest::newRow("6 moves 150 ms apart") << 6 << 150 << false;
    QTest::newRow("30 moves 20 ms apart") << 30 << 20 << false;
    QTest::newRow("50 moves 20 ms apart") << 50 << 20 << false;
    QTest::newRow("10 resizes 50 ms apart") << 10 << 50 << true;
}

void FormTest::aStormOfChangesEndsAtThePlacement()
{
    QFETCH(int, changes);
    QFETCH(int, intervalMs);
    QFETCH(bool, resize);
    QRect last;
    for (int i = 1; i <= changes; ++i) {
        last = resize ? QRect(Placement.topLeft(), Placement.size() + QSize(10 * i, 5 * i))
                      : QRect(QPoint(300 + 10 * i, 300), Placement.size());
        windowManagerSets(last);
        QTest::qWait(intervalMs);
    }
    // More changes than one round answers: the last one stands for now.
    QTRY_VERIFY(reports.geometries.contains(last));
    QCOMPARE(form->geometry(), last);
    // Once the window system has been quiet for a round's length, the window goes back.
    QTRY_VERIFY_WITH_TIMEOUT(atPlacement(), 3000);
}

void FormTest::aWindowManagerThatInsistsIsLeftItsWayAfterAFewTries()
{
    const QRect insisted(0, 0, 522, 241);
    auto* windowManager = new InsistingWindowManager(form, insisted);
    windowManagerSets(insisted);
    // A round of put-backs, each undone, and once the round is over one more, undone too.
    QTRY_COMPARE_WITH_TIMEOUT(windowManager->undone, TForm::maxPutBacksInARound + 1,
                              3 * TForm::putBackRoundMs);
    // The window manager's answer to that is the end of it.
    QTest::qWait(2 * TForm::putBackRoundMs);
    QCOMPARE(windowManager->undone, TForm::maxPutBacksInARound + 1);
    QCOMPARE(form->geometry(), insisted);
    delete windowManager;

    // The window manager's next change is put back again.
    windowManagerSets(QRect(10, 10, 522, 241));
    QTRY_COMPARE(form->geometry(), Placement);
}

void FormTest::minimizedStaysMinimized()
{
    form->showMinimized();
    QTRY_VERIFY(form->isMinimized());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QVERIFY(form->isMinimized());
    form->showNormal();
    QTRY_VERIFY(atPlacement());
}

void FormTest::aPlaceReachingPastTheScreenMovesInJustFarEnough_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QPoint>("fitted");
    // The offscreen platform's one screen, all of it available; the places are the window's own
    // size at the screen's edges.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.width() > Placement.width() && area.height() > Placement.height());
    const int right = area.right() + 1 - Placement.width(), bottom = area.bottom() + 1 - Placement.height();
    const auto place = [](int left, int top) { return QRect(QPoint(left, top), Placement.size()); };
    QTest::newRow("past the right edge") << place(right + 300, 149) << QPoint(right, 149);
    QTest::newRow("past the bottom") << place(164, bottom + 100) << QPoint(164, bottom);
    QTest::newRow("past the bottom right corner") << place(right + 1, bottom + 1) << QPoint(right, bottom);
    QTest::newRow("left of the screen") << place(-50, 149) << QPoint(0, 149);
    QTest::newRow("above the screen") << place(164, -20) << QPoint(164, 0);
    QTest::newRow("in the bottom right corner exactly") << place(right, bottom) << QPoint(right, bottom);
    QTest::newRow("larger than the screen")
        << QRect(100, 100, area.width() + 100, area.height() + 100) << QPoint(0, 0);
}

void FormTest::aPlaceReachingPastTheScreenMovesInJustFarEnough()
{
    QFETCH(QRect, stored);
    QFETCH(QPoint, fitted);
    TForm placed;
    placed.SetBorderStyle(bsNone);
    placed.setPlacement(stored.left(), stored.top(), stored.width(), stored.height());
    placed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&placed));
    const QRect expected(fitted, stored.size());
    QTRY_COMPARE(placed.geometry(), expected);
    // The place it fits at is the one it goes back to.
    Reports seen;
    placed.installEventFilter(&seen);
    const QRect moved(QPoint(10, 10), stored.size());
    placed.windowHandle()->setGeometry(moved);
    QTRY_VERIFY(seen.geometries.contains(moved));
    QTRY_COMPARE(placed.geometry(), expected);
}

QTEST_MAIN(FormTest)
#include "tst_form.moc"
