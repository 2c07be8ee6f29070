#include "platform/Application.h"

#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/HintController.h"
#include "session/Startup.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

TApplication* Application = nullptr;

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
        // Before any thread of Qt's runs, which might read the environment while it changes.
        keepOffDesktopTheme();
        keepOffInputMethod();
        beginPlatformStartup();
        ownApp = std::make_unique<QApplication>(qtArgc, qtArgv.data());
        endPlatformStartup();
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
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void TApplication::setErrorReporter(ErrorReporter newReporter)
{
    reporter = std::move(newReporter);
}

void dispatchClick(const TNotifyEvent& handler, TObject* Sender) noexcept
{
    if (!handler)
        return;
    auto report = [](const std::exception& error) {
        if (Application)
            Application->ShowException(error);
        else
            std::fprintf(stderr, "%s\n",
                         qPrintable(TApplication::errorReportText(QString::fromUtf8(error.what()))));
    };
    try {
        handler(Sender);
    } catch (const std::exception& error) {
        report(error);
    } catch (...) {
        report(Exception(QStringLiteral("Unknown error")));
    }
}
