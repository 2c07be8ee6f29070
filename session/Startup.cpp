#include "session/Startup.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// --- the session-end signals ------------------------------------------------------------------

// Where the message loop is: the handler runs in any thread, so the state is an atomic that needs
// no lock.
enum LoopState : int { loopNotYet, loopRunning, loopEnded };
std::atomic<int> loopState = loopNotYet;
std::atomic<bool> watchdogArmed = false;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

int sessionEndPipe[2] = {-1, -1};
bool sessionEndWatched = false;

extern "C" void onSessionEndSignal(int)
{
    // Until the loop runs nothing else would see the signal, and Qt's start-up may be waiting for
    // ever; once it has ended the program is on its way out. Either way leaving at once loses
    // nothing.
    if (loopState.load() != loopRunning || sessionEndPipe[1] < 0)
        _exit(0);
    const int saved = errno;
    const char byte = 1;
    // A full pipe already says that the session ended: the byte may be lost.
    [[maybe_unused]] const ssize_t written = write(sessionEndPipe[1], &byte, 1);
    // The loop may be stuck in a call to an X server or bus that stopped answering, and the way
    // out may wait on one too: the grace period bounds both. Only the first signal sets it, so a
    // stream of them cannot put the end off.
    if (!watchdogArmed.exchange(true))
        alarm(sessionEndGrace);
    errno = saved;
}

extern "C" void onSessionEndGraceOver(int)
{
    _exit(0);
}

void catchSignal(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// The handler stays until the process ends: a second signal, or one after the loop has ended, must
// find it still there rather than the default disposition that kills with 143.
void watchSessionEnd()
{
    if (sessionEndWatched)
        return;
    sessionEndWatched = true;
    if (pipe2(sessionEndPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        sessionEndPipe[0] = sessionEndPipe[1] = -1;
    for (const int signal : {SIGTERM, SIGHUP}) {
        struct sigaction previous = {};
        sigaction(signal, nullptr, &previous);
        // A signal that the starter chose to ignore (nohup does so with SIGHUP) stays ignored.
        if (previous.sa_handler == SIG_IGN)
            continue;
        catchSignal(signal, onSessionEndSignal);
    }
    catchSignal(SIGALRM, onSessionEndGraceOver);
}

void drainSessionEndPipe()
{
    char bytes[64];
    while (read(sessionEndPipe[0], bytes, sizeof bytes) > 0) {}
}

// --- the environment --------------------------------------------------------------------------

std::optional<QProcessEnvironment>& keptEnvironment()
{
    static std::optional<QProcessEnvironment> environment;
    return environment;
}

// libdbus looks for the session bus in DBUS_SESSION_BUS_ADDRESS (an empty value counts as none),
// then at $XDG_RUNTIME_DIR/bus when that is a socket of this user's, and otherwise autolaunches
// one with dbus-launch. Qt's accessibility bridge asks for the session bus when the first control
// is made, to offer the window to screen readers; where no bus exists, a screen reader has none to
// listen on either, so the bridge gets an address where nothing listens and stays idle, and no bus
// is started.
bool sessionBusExists()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty())
        return false;
    const QByteArray socket = runtimeDir + "/bus";
    struct stat status = {};
    return lstat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid();
}

// libdbus knows no address that means "no bus"; on /dev/null no bus can listen, so the connection
// is refused at once, without a file or a process of its own.
void keepOffAbsentSessionBus()
{
    if (!sessionBusExists())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}

// --- the held start-up messages ---------------------------------------------------------------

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
// there, is told in the platform's own first words, or else in Qt's reason, rather than blamed on
// the display.
QString startupFailureLine(const QString& reason)
{
    QString cause;
    for (const HeldMessage& m : *heldMessages) {
        if (!m.category.startsWith("qt.qpa"))
            continue;
        if (m.text.contains(QLatin1String("display"), Qt::CaseInsensitive))
            return QStringLiteral("tremalux: cannot open the display; set DISPLAY to a running X server\n");
        if (cause.isEmpty())
            cause = m.text;
    }
    if (cause.isEmpty())
        cause = reason;
    cause = cause.section(QLatin1Char('\n'), 0, 0).trimmed();
    return QStringLiteral("tremalux: cannot start: %1\n").arg(cause);
}

[[noreturn]] void failStartup(const QString& reason)
{
    std::fputs(qPrintable(startupFailureLine(reason)), stderr);
    std::fflush(stderr);
    _exit(1);
}

void passOn(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (previousHandler)
        previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        failStartup(text);
    heldMessages->append({type, context.line, text, QByteArray(context.file), QByteArray(context.function),
                          context.category ? QByteArray(context.category) : QByteArray()});
}

}  // namespace

void beginProcess()
{
    watchSessionEnd();
    // A write to a pipe or socket whose reader has gone (a closed standard error, say) fails with
    // EPIPE instead of killing the program. An ignored signal stays ignored across exec, but
    // QProcess sets SIGPIPE back to the default in the child, so the programs started from the
    // window get the default.
    signal(SIGPIPE, SIG_IGN);
    if (!keptEnvironment()) {
        keptEnvironment() = QProcessEnvironment::systemEnvironment();
        keepOffAbsentSessionBus();
    }
}

int execMessageLoop()
{
    watchSessionEnd();
    // A loop starts with no session end taken: what an earlier loop left behind is done with.
    alarm(0);
    watchdogArmed = false;
    loopState = loopNotYet;
    // SIGTERM and SIGHUP end the loop as closing the window does, also those that come between
    // here and the loop's first round: their bytes wait in the pipe.
    std::unique_ptr<QSocketNotifier> sessionEnd;
    if (sessionEndPipe[0] >= 0) {
        drainSessionEndPipe();
        sessionEnd = std::make_unique<QSocketNotifier>(sessionEndPipe[0], QSocketNotifier::Read);
        QObject::connect(sessionEnd.get(), &QSocketNotifier::activated, [] {
            drainSessionEndPipe();
            QCoreApplication::quit();
        });
    }
    // Until the loop has gone through what was queued before it (the first paint of the window,
    // say), the program is still starting, and a signal ends it at once.
    QTimer::singleShot(0, [] {
        int expected = loopNotYet;
        loopState.compare_exchange_strong(expected, loopRunning);
    });
    const int exitCode = QCoreApplication::exec();
    loopState = loopEnded;
    return exitCode;
}

QProcessEnvironment startupEnvironment()
{
    return keptEnvironment() ? *keptEnvironment() : QProcessEnvironment::systemEnvironment();
}

QByteArrayList platformArguments()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                         || qgetenv("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0;
    if (wayland)
        return {QByteArrayLiteral("-platform"), QByteArrayLiteral("xcb")};
    return {};
}

void holdStartupMessages()
{
    if (heldMessages)
        return;
    heldMessages = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(startupMessageHandler);
}

void releaseStartupMessages()
{
    if (!heldMessages)
        return;
    // A platform without a screen (linuxfb with no framebuffer, say) starts, and Qt aborts at the
    // first window.
    if (QGuiApplication::screens().isEmpty())
        failStartup(QStringLiteral("no screen available"));
    QList<HeldMessage> held = std::move(*heldMessages);
    delete heldMessages;
    heldMessages = nullptr;
    qInstallMessageHandler(previousHandler);
    for (HeldMessage& m : held) {
        QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                   m.function.isEmpty() ? nullptr : m.function.constData(),
                                   m.category.constData());
        passOn(m.type, context, m.text);
    }
}
