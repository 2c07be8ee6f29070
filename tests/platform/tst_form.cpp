// The form holds its stored place: what the window system reports as a move, a resize, a
// maximize or full screen is put back, a window manager that insists is left its way after a few
// rounds, and the form's own moves are not fought.
#include "platform/Form.h"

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

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowSystemChangesArePutBack_data();
    void windowSystemChangesArePutBack();
    void aWindowManagerThatInsistsIsLeftItsWayAfterAFewTries();
    void minimizedStaysMinimized();

private:
    static constexpr QRect Placement{164, 149, 522, 241};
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

void FormTest::aWindowManagerThatInsistsIsLeftItsWayAfterAFewTries()
{
    const QRect insisted(0, 0, 522, 241);
    int putBacks = 0;
    for (int round = 0; round < 2 * TForm::MaxPutBacksInARound; ++round) {
        // Once the form has given up, the window is where the window manager wants it already.
        const bool given = form->geometry() == insisted;
        reports.geometries.clear();
        windowManagerSets(insisted);
        if (!given)
            QTRY_VERIFY(reports.geometries.contains(insisted));
        // Give the form every chance to answer.
        putBacks += QTest::qWaitFor([this] { return form->geometry() == Placement; }, 200);
    }
    QCOMPARE(putBacks, TForm::MaxPutBacksInARound);
    QCOMPARE(form->geometry(), insisted);

    // Left alone for a while, the window manager's next move is put back again.
    QTest::qWait(TForm::PutBackRoundMs + 100);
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

QTEST_MAIN(FormTest)
#include "tst_form.moc"
