#include "platform/Application.h"

#include "platform/ControlRules.h"
#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/HintController.h"
#include "platform/InputWatcher.h"
#include "platform/qt/X11Connection.h"
#include "session/SessionEnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QStyleHints>
#include <cstdio>

TApplication* Application = nullptr;

void attachToStartingConsole()
{
    // A Linux program writes to the terminal that started it as it is.
}

TApplication::TApplication(int& argc, char** argv)
{
    // The program makes its QApplication itself, the way its start-up wants it
    // (session/QtApplication.h); the plain one is for the tests, which make none.
    if (!QApplication::instance())
        ownApp = std::make_unique<QApplication>(argc, argv);
    Application = this;
    // The application's input watcher, before any control asks for it; the hints watch the input
    // through it while this application object lives.
    InputWatcher* watcher = InputWatcher::instance();
    hints = std::make_unique<HintController>(HintPause, HintShortPause, HintHidePause);
    watcher->setHints(hints.get());
    connectionWatch = std::make_unique<X11ConnectionWatch>();
}

TApplication::~TApplication()
{
    hints.reset();
    // The windows go before the QApplication that they need.
    for (QPointer<TForm>& form : forms)
        delete form.data();
    mainForm = nullptr;
    connectionWatch.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    // Nothing to prepare beyond what the constructor did; kept as the start-up's first step.
}

QString TApplication::Title() const
{
    return title.isNull() ? QCoreApplication::applicationName() : title;
}

void TApplication::SetTitle(const QString& newTitle)
{
    title = newTitle;
}

void TApplication::registerForm(TForm* form)
{
    forms.append(form);
    if (!mainForm)
        mainForm = form;
}

int TApplication::Run()
{
    if (!mainForm)
        return 0;
    mainForm->show();
    // SIGTERM and SIGHUP end the loop as closing the window does.
    execMessageLoop();
    return 0;
}

void TApplication::Minimize()
{
    if (mainForm && !mainForm->isMinimized())
        mainForm->showMinimized();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

void TApplication::ShowException(const std::exception& error) noexcept
{
    try {
        const QString text = errorReportText(QString::fromUtf8(error.what()));
        if (reporter) {
            reporter(Title(), text);
            return;
        }
        QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok, mainForm);
        box.exec();
    } catch (...) {
        // The report itself failed (out of memory, a failing reporter): nothing better is left
        // than the error stream, and the message loop must go on.
        std::fprintf(stderr, "%s\n", error.what());
    }
}

QString TApplication::errorReportText(const QString& message)
{
    return QString::fromUtf8(::errorReportText(message.toStdString()));
}

void TApplication::setErrorReporter(ErrorReporter newReporter)
{
    reporter = std::move(newReporter);
}

namespace {

// The latest click that ran its handler: whose, which way it came, and when its handler ended.
struct Activation {
    QPointer<Object> sender;
    ClickOrigin origin = ClickOrigin::Pointer;
    QElapsedTimer time;
};
Activation lastActivation;

bool repeatsLastActivation(const Object* sender, ClickOrigin origin)
{
    if (!sender || lastActivation.sender != sender || lastActivation.origin == origin
        || !lastActivation.time.isValid())
        return false;
    return lastActivation.time.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

}  // namespace

void dispatchClick(const NotifyEvent& handler, Object* sender, ClickOrigin origin) noexcept
{
    if (!handler || repeatsLastActivation(sender, origin))
        return;
    lastActivation.sender = sender;
    lastActivation.origin = origin;
    lastActivation.time.start();
    runHandler(handler, sender, [](const std::exception& error) {
        if (Application)
            Application->ShowException(error);
        else
            std::fprintf(stderr, "%s\n",
                         qPrintable(TApplication::errorReportText(QString::fromUtf8(error.what()))));
    });
    // The interval runs from the end of the command: what the other way sent meanwhile waited in
    // the queue, and a command that takes long (a loaded machine, a slow screen) must not use up
    // the time in which the same activation's other half arrives.
    lastActivation.time.start();
}
