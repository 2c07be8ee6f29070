#include "Application.h"

#include "Exception.h"
#include "Form.h"
#include "HintController.h"
#include "Startup.h"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

TApplication* Application = nullptr;

namespace {

void RunCaught(const TNotifyEvent& handler, TObject* Sender, TApplication* app) noexcept
{
    try {
        handler(Sender);
    } catch (const std::exception& error) {
        if (app)
            app->ShowException(error);
        else
            std::fprintf(stderr, "%s\n",
                         qPrintable(TApplication::ErrorReportText(QString::fromUtf8(error.what()))));
    } catch (...) {
        const Exception error(QStringLiteral("Unknown error"));
        if (app)
            app->ShowException(error);
        else
            std::fprintf(stderr, "%s\n", qPrintable(TApplication::ErrorReportText(error.Message())));
    }
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
{
    if (!QApplication::instance()) {
        beginProcess();
        // Only the program's name goes on from the command line, with the arguments the program
        // chooses itself: no option of Qt's may move, resize or restyle the fixed window.
        qtArguments.append(argc > 0 && argv[0] ? QByteArray(argv[0]) : QByteArrayLiteral("tremalux"));
        qtArguments += platformArguments();
        for (QByteArray& argument : qtArguments)
            qtArgv.push_back(argument.data());
        qtArgv.push_back(nullptr);
        qtArgc = int(qtArguments.size());
        holdStartupMessages();
        ownApp = std::make_unique<QApplication>(qtArgc, qtArgv.data());
        releaseStartupMessages();
    }
    Application = this;
    hints = std::make_unique<HintController>(HintPause, HintShortPause, HintHidePause);
}

TApplication::~TApplication()
{
    hints.reset();
    // The windows go before the QApplication that they need.
    for (QPointer<TForm>& form : forms)
        delete form.data();
    mainForm = nullptr;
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

void TApplication::RegisterForm(TForm* form)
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
    // SIGTERM and SIGHUP end the loop as closing the window does, also those that came during the
    // start-up: their bytes wait in the pipe.
    std::unique_ptr<QSocketNotifier> sessionEnd;
    if (const int fd = sessionEndSignalFd(); fd >= 0) {
        sessionEnd = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(sessionEnd.get(), &QSocketNotifier::activated, this, [fd] {
            char bytes[64];
            while (read(fd, bytes, sizeof bytes) > 0) {}
            QCoreApplication::quit();
        });
    }
    QApplication::exec();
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

void TApplication::Dispatch(const TNotifyEvent& handler, TObject* Sender) noexcept
{
    if (handler)
        RunCaught(handler, Sender, this);
}

void TApplication::ShowException(const std::exception& error) noexcept
{
    try {
        const QString text = ErrorReportText(QString::fromUtf8(error.what()));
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

QString TApplication::ErrorReportText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void TApplication::SetErrorReporter(ErrorReporter newReporter)
{
    reporter = std::move(newReporter);
}

int TApplication::PendingHintDelay() const
{
    return hints ? hints->PendingDelay() : -1;
}

int TApplication::PendingHintHideDelay() const
{
    return hints ? hints->PendingHideDelay() : -1;
}

QWidget* TApplication::HintControl() const
{
    return hints ? hints->ShownControl() : nullptr;
}

QString TApplication::ShownHint() const
{
    return hints ? hints->ShownText() : QString();
}

QWidget* TApplication::HintWindow() const
{
    return hints ? hints->Window() : nullptr;
}

void DispatchClick(const TNotifyEvent& handler, TObject* Sender) noexcept
{
    if (!handler)
        return;
    if (Application)
        Application->Dispatch(handler, Sender);
    else
        RunCaught(handler, Sender, nullptr);
}
