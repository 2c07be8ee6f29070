// The application object: the error report (text, title, the default message box), the dispatch
// of clicks that catches every error, the main form's loop, minimizing, and the form's settings.
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "session/Startup.h"
#include "tests/support/StoredPlace.h"

#include <QMessageBox>
#include <QStyleHints>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {
int argcForApp = 1;
char appName[] = "tst_application";
char* argvForApp[] = {appName, nullptr};
struct GuardedRun {
    int exitCode;
    bool timedOut;
};
}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void errorReportText_data();
    void errorReportText();
    void escapingErrorIsReportedWithTitleAndTheProgramGoesOn_data();
    void escapingErrorIsReportedWithTitleAndTheProgramGoesOn();
    void defaultReportIsAnErrorBoxWithOk();
    void panelClickReachesItsHandlerThroughTheDispatch();
    void dispatchWithoutApplicationStillCatches();
    void oneActivationRunsTheCommandOnce_data();
    void oneActivationRunsTheCommandOnce();
    void aLongCommandLeavesTheIntervalToItsOtherHalf();
    void firstFormCreatedIsTheMainForm();
    void formIsBorderlessOnTopAndFixedInSize();
    void runShowsTheMainFormAndEndsWhenItCloses();
    void sessionEndSignalEndsTheProgramWithExitCode0_data();
    void sessionEndSignalEndsTheProgramWithExitCode0();
    void minimizeMinimizesOnce();

private:
    GuardedRun runGuarded();

    std::unique_ptr<TApplication> app;
    QStringList reports;
};

// As a program's main does first: the session-end signals are caught from here on.
void ApplicationTest::initTestCase()
{
    beginProcess();
}

void ApplicationTest::init()
{
    app = std::make_unique<TApplication>(argcForApp, argvForApp);
    app->Initialize();
    app->SetTitle(QStringLiteral("TREMALUX"));
    reports.clear();
    app->setErrorReporter([this](const QString& title, const QString& text) { reports << title << text; });
}

void ApplicationTest::cleanup()
{
    if (app && app->MainForm())
        delete app->MainForm();
    app.reset();
}

void ApplicationTest::errorReportText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("a letter at the end gets a full stop") << "RichEdit line insertion error"
                                                          << "RichEdit line insertion error.";
    QTest::newRow("a full stop at the end stays alone") << "Done."
                                                        << "Done.";
    QTest::newRow("an exclamation mark sorts before the full stop") << "x!"
                                                                    << "x!";
    QTest::newRow("a hyphen sorts before the full stop") << "a-"
                                                         << "a-";
    QTest::newRow("a blank sorts before the full stop") << "trailing "
                                                        << "trailing ";
    QTest::newRow("a slash sorts after the full stop") << "a/"
                                                       << "a/.";
    QTest::newRow("a digit sorts after the full stop") << "error 9"
                                                       << "error 9.";
    QTest::newRow("an empty message stays empty") << ""
                                                  << "";
}

void ApplicationTest::errorReportText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(TApplication::errorReportText(message), text);
}

void ApplicationTest::escapingErrorIsReportedWithTitleAndTheProgramGoesOn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("the platform's error") << 0 << "RichEdit line insertion error.";
    QTest::newRow("a standard library error") << 1 << "bad thing.";
    QTest::newRow("something that is no exception class") << 2 << "Unknown error.";
}

void ApplicationTest::escapingErrorIsReportedWithTitleAndTheProgramGoesOn()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    int runs = 0;
    NotifyEvent handler = [&](Object*) {
        ++runs;
        if (kind == 0)
            throw Exception(QStringLiteral("RichEdit line insertion error"));
        if (kind == 1)
            throw std::runtime_error("bad thing");
        throw 42;
    };
    dispatchClick(handler, nullptr);
    dispatchClick(handler, nullptr);
    QCOMPARE(runs, 2);
    QCOMPARE(reports, (QStringList{"TREMALUX", text, "TREMALUX", text}));
}

void ApplicationTest::defaultReportIsAnErrorBoxWithOk()
{
    app->setErrorReporter({});
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            seen = true;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->accept();
        }
    });
    dispatchClick([](Object*) { throw Exception(QStringLiteral("RichEdit line insertion error")); }, nullptr);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("TREMALUX"));
    QCOMPARE(text, QStringLiteral("RichEdit line insertion error."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void ApplicationTest::panelClickReachesItsHandlerThroughTheDispatch()
{
    QWidget window;
    window.resize(200, 100);
    auto* panel = new TPanel(&window);
    panel->setGeometry(10, 10, 100, 50);
    QList<QObject*> senders;
    panel->OnClick = [&](Object* sender) {
        senders << sender;
        throw Exception(QStringLiteral("from the handler"));
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(senders, QList<QObject*>{panel});
    QCOMPARE(reports, (QStringList{"TREMALUX", "from the handler."}));
    // A press outside and a release inside is no click.
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 80));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(senders.size(), 1);
    // Nor is a press inside released outside.
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseMove(window.windowHandle(), QPoint(150, 80));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 80));
    QCOMPARE(senders.size(), 1);
}

void ApplicationTest::dispatchWithoutApplicationStillCatches()
{
    app.reset();
    QCOMPARE(Application, nullptr);
    int runs = 0;
    dispatchClick(
        [&](Object*) {
            ++runs;
            throw Exception(QStringLiteral("no application"));
        },
        nullptr);
    dispatchClick({}, nullptr);  // an empty handler does nothing
    QCOMPARE(runs, 1);
}

void ApplicationTest::oneActivationRunsTheCommandOnce_data()
{
    QTest::addColumn<ClickOrigin>("first");
    QTest::addColumn<ClickOrigin>("second");
    QTest::addColumn<bool>("sameControl");
    QTest::addColumn<bool>("afterTheInterval");
    QTest::addColumn<int>("runs");
    const auto pointer = ClickOrigin::Pointer;
    const auto press = ClickOrigin::PressAction;
    QTest::newRow("the press action just after a click is the same activation")
        << pointer << press << true << false << 1;
    QTest::newRow("a click just after the press action is the same activation")
        << press << pointer << true << false << 1;
    QTest::newRow("two clicks are two, whatever their rule makes of them")
        << pointer << pointer << true << false << 2;
    QTest::newRow("two press actions are two") << press << press << true << false << 2;
    QTest::newRow("the press action on another control just after a click")
        << pointer << press << false << false << 2;
    QTest::newRow("the press action once the double-click interval is over")
        << pointer << press << true << true << 2;
}

void ApplicationTest::oneActivationRunsTheCommandOnce()
{
    QFETCH(ClickOrigin, first);
    QFETCH(ClickOrigin, second);
    QFETCH(bool, sameControl);
    QFETCH(bool, afterTheInterval);
    QFETCH(int, runs);
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    // Long enough that a loaded machine keeps the two calls within it; the rule reads the
    // interval at each click, so the row that needs it over shortens it first.
    hints->setMouseDoubleClickInterval(5000);
    const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
    QObject button, other;
    QList<QObject*> senders;
    const NotifyEvent handler = [&](Object* sender) { senders << sender; };
    dispatchClick(handler, &button, first);
    if (afterTheInterval) {
        hints->setMouseDoubleClickInterval(50);
        QTest::qWait(100);
    }
    dispatchClick(handler, sameControl ? &button : &other, second);
    QCOMPARE(int(senders.size()), runs);
    QCOMPARE(senders.front(), &button);
}

void ApplicationTest::aLongCommandLeavesTheIntervalToItsOtherHalf()
{
    // A command that runs longer than the double-click interval, as one may on a loaded machine:
    // the press action that waited meanwhile is still the same activation.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(100);
    const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
    QObject button;
    int runs = 0;
    const NotifyEvent slowHandler = [&](Object*) {
        ++runs;
        QTest::qSleep(300);
    };
    dispatchClick(slowHandler, &button, ClickOrigin::Pointer);
    dispatchClick(slowHandler, &button, ClickOrigin::PressAction);
    QCOMPARE(runs, 1);
    // The interval still ends: past it, the press action is an activation of its own.
    QTest::qWait(300);
    dispatchClick(slowHandler, &button, ClickOrigin::PressAction);
    QCOMPARE(runs, 2);
}

void ApplicationTest::firstFormCreatedIsTheMainForm()
{
    TForm* first = nullptr;
    TForm* second = nullptr;
    app->CreateForm(first);
    app->CreateForm(second);
    QCOMPARE(app->MainForm(), first);
    delete second;
}

void ApplicationTest::formIsBorderlessOnTopAndFixedInSize()
{
    TForm* form = nullptr;
    app->CreateForm(form);
    form->SetCaption(QStringLiteral("TREMALUX"));
    form->SetBorderStyle(bsNone);
    form->SetFormStyle(fsStayOnTop);
    placeAtStoredPlace(*form);
    const Qt::WindowFlags flags = form->windowFlags();
    // A plain window, so it keeps its taskbar entry: no tool window, no pop-up.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags & Qt::FramelessWindowHint);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QCOMPARE(form->pos(), storedPlace.topLeft());
    QCOMPARE(form->size(), storedPlace.size());
    QCOMPARE(form->minimumSize(), storedPlace.size());
    QCOMPARE(form->maximumSize(), storedPlace.size());
    QCOMPARE(form->windowTitle(), QStringLiteral("TREMALUX"));
    QVERIFY(form->Handle() != 0);
}

// Runs the application's loop with a guard that ends it after 20 s if nothing else does.
GuardedRun ApplicationTest::runGuarded()
{
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    guard.start(20000);
    const int exitCode = app->Run();
    return {exitCode, timedOut};
}

void ApplicationTest::runShowsTheMainFormAndEndsWhenItCloses()
{
    TForm* form = nullptr;
    app->CreateForm(form);
    placeAtStoredPlace(*form);
    bool shownDuringRun = false;
    QTimer::singleShot(0, this, [&] {
        shownDuringRun = form->isVisible();
        form->Close();
    });
    const GuardedRun run = runGuarded();
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.timedOut, "closing the main form should end the loop");
    QVERIFY(shownDuringRun);
    QVERIFY(!form->isVisible());
}

// A copy of the process raises the signal: the exit status it ends with (128 + the signal when
// the signal killed it), or 3 when the signal left it running.
int statusAfterSignalInACopy(int signal)
{
    const pid_t child = fork();
    if (child == 0) {
        raise(signal);
        _exit(3);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

void ApplicationTest::sessionEndSignalEndsTheProgramWithExitCode0_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("when");
    for (const auto& [signal, name] :
         {std::pair{int(SIGTERM), "SIGTERM"}, std::pair{int(SIGHUP), "SIGHUP"}}) {
        for (const char* when :
             {"before the loop", "while the loop starts", "while the loop runs", "after the loop"})
            QTest::addRow("%s %s", name, when) << signal << QString::fromLatin1(when);
    }
}

// Until the loop has gone through what was queued before it, and again once it has ended, the
// handler ends the process itself (the start-up may be waiting on a server for ever); while the
// loop runs, the signal ends the loop, and the watchdog that bounds the way out is set.
void ApplicationTest::sessionEndSignalEndsTheProgramWithExitCode0()
{
    QFETCH(int, signal);
    QFETCH(QString, when);
    TForm* form = nullptr;
    app->CreateForm(form);
    placeAtStoredPlace(*form);
    int copyStatus = -2;
    const auto signalInACopy = [&] { copyStatus = statusAfterSignalInACopy(signal); };
    if (when == QLatin1String("before the loop")) {
        signalInACopy();
        QCOMPARE(copyStatus, 0);
        return;
    }
    if (when == QLatin1String("while the loop runs")) {
        // Two at once: the second finds the handler as the first did. Queued from inside the
        // loop, after what the loop found queued when it began.
        QTimer::singleShot(0, this, [signal] {
            QTimer::singleShot(0, [signal] {
                raise(signal);
                raise(signal);
            });
        });
    } else {
        // Queued before the loop begins: the loop's first round runs it.
        QTimer::singleShot(0, this, [&] {
            if (when == QLatin1String("while the loop starts"))
                signalInACopy();
            form->Close();
        });
    }
    const GuardedRun run = runGuarded();
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.timedOut, "the loop should have ended");
    if (when == QLatin1String("while the loop runs")) {
        // The watchdog is set, and cancelled here: it would end this test program.
        const unsigned left = alarm(0);
        QVERIFY2(left > 0 && left <= sessionEndGrace, qPrintable(QString::number(left)));
    } else if (when == QLatin1String("while the loop starts")) {
        QCOMPARE(copyStatus, 0);
    } else {
        signalInACopy();
        QCOMPARE(copyStatus, 0);
    }
}

void ApplicationTest::minimizeMinimizesOnce()
{
    TForm* form = nullptr;
    app->CreateForm(form);
    placeAtStoredPlace(*form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    app->Minimize();
    QTRY_VERIFY(form->isMinimized());
    app->Minimize();
    QVERIFY(form->isMinimized());
    QCOMPARE(form->pos(), storedPlace.topLeft());
    // Minimizing an application that is minimized already does nothing at all: not even showing
    // its form again, as a second minimize request to the window system would.
    form->hide();
    QVERIFY(form->isMinimized());
    app->Minimize();
    QVERIFY(!form->isVisible());
    QVERIFY(form->isMinimized());
}

QTEST_MAIN(ApplicationTest)
#include "tst_application.moc"
