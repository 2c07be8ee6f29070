#include "Application.h"

#include "Exception.h"
#include "Form.h"
#include "HintController.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

TApplication* Application = nullptr;

namespace {

// While the QApplication is being made, the platform plugin's complaints are held back: when the
// display cannot be reached, Qt logs several lines and then aborts with a core dump. We replace
// all of that with one line and exit code 1. When the plugin loads, the held lines go out as usual.
struct HeldMessage {
    QtMsgType type;
    int line;
    QString text;
    QByteArray file, function, category;
};
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>* heldMessages = nullptr;

// The one line for a platform that could not start. Most often no display can be reached (the
// X plugin says so before Qt gives up); anything else, such as a platform plugin that is not
// there, is told in the plugin's own first words, or Qt's, rather than blamed on the display.
QString StartupFailureLine(const QString& fatalText)
{
    QString cause;
    if (heldMessages) {
        for (const HeldMessage& m : *heldMessages) {
            if (m.text.contains(QLatin1String("display"), Qt::CaseInsensitive))
                return QStringLiteral(
                    "tremalux: cannot open the display; set DISPLAY to a running X server\n");
            if (cause.isEmpty())
                cause = m.text;
        }
    }
    if (cause.isEmpty())
        cause = fatalText;
    cause = cause.section(QLatin1Char('\n'), 0, 0).trimmed();
    return QStringLiteral("tremalux: cannot start: %1\n").arg(cause);
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(StartupFailureLine(text)), stderr);
        std::fflush(stderr);
        _exit(1);
    }
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    if (heldMessages && category.startsWith("qt.qpa")) {
        heldMessages->append(
            {type, context.line, text, QByteArray(context.file), QByteArray(context.function), category});
        return;
    }
    if (previousHandler)
        previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

void ReleaseHeldMessages()
{
    QList<HeldMessage> held = std::move(*heldMessages);
    delete heldMessages;
    heldMessages = nullptr;
    qInstallMessageHandler(previousHandler);
    for (HeldMessage& m : held) {
        QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                   m.function.isEmpty() ? nullptr : m.function.constData(),
                                   m.category.constData());
        if (previousHandler)
            previousHandler(m.type, context, m.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(m.type, context, m.text)));
    }
}

// A Wayland client can neither place its own window nor keep it on top, so on a Wayland desktop
// we ask for X11 (XWayland) unless the user chose a platform.
void PreferX11OnWayland()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                         || qgetenv("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0;
    if (wayland)
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// The end of the session reaches a program without a session manager as SIGTERM (log-off) or
// SIGHUP (its terminal or session went away). Either ends the message loop as closing the window
// does, so the program leaves through its normal path with exit code 0 instead of being killed
// mid-way. The handler only writes a byte to a pipe; the loop reads it and quits.
int sessionEndPipe[2] = {-1, -1};

extern "C" void OnSessionEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(sessionEndPipe[1], &byte, 1);
    errno = saved;
}

class SessionEndWatch {
public:
    SessionEndWatch()
    {
        sigaction(SIGTERM, nullptr, &previousTerm);
        sigaction(SIGHUP, nullptr, &previousHup);
        if (sessionEndPipe[0] < 0 && pipe2(sessionEndPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        notifier = std::make_unique<QSocketNotifier>(sessionEndPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
            char bytes[16];
            while (read(sessionEndPipe[0], bytes, sizeof bytes) > 0) {}
            QCoreApplication::quit();
        });
        Watch(SIGTERM, previousTerm);
        Watch(SIGHUP, previousHup);
    }
    ~SessionEndWatch()
    {
        sigaction(SIGTERM, &previousTerm, nullptr);
        sigaction(SIGHUP, &previousHup, nullptr);
    }
    SessionEndWatch(const SessionEndWatch&) = delete;
    SessionEndWatch& operator=(const SessionEndWatch&) = delete;

private:
    // A signal that the starter chose to ignore (nohup does so with SIGHUP) stays ignored.
    static void Watch(int signal, const struct sigaction& previous)
    {
        if (previous.sa_handler == SIG_IGN)
            return;
        struct sigaction action = {};
        action.sa_handler = OnSessionEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }

    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previousTerm = {};
    struct sigaction previousHup = {};
};

}  // namespace

TApplication::TApplication(int& argc, char** argv)
{
    if (!QApplication::instance()) {
        PreferX11OnWayland();
        heldMessages = new QList<HeldMessage>;
        previousHandler = qInstallMessageHandler(StartupMessageHandler);
        ownApp = std::make_unique<QApplication>(argc, argv);
        ReleaseHeldMessages();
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
    const SessionEndWatch sessionEnd;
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

int TApplication::pendingHintDelay() const
{
    return hints ? hints->pendingDelay() : -1;
}

int TApplication::pendingHintHideDelay() const
{
    return hints ? hints->pendingHideDelay() : -1;
}

QWidget* TApplication::hintControl() const
{
    return hints ? hints->shownControl() : nullptr;
}

QString TApplication::shownHint() const
{
    return hints ? hints->shownText() : QString();
}

QWidget* TApplication::hintWindow() const
{
    return hints ? hints->window() : nullptr;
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
