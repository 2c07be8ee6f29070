#include "session/Startup.h"

#include <QBackingStore>
#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// A launcher gives the program an id for its start (the startup notification's, or a Wayland
// activation token), and Qt uses it up on the program's first window. A program started from the
// window that found the same id would act on a launch that has long ended (a browser sends its
// "remove" message for it); without one, it gets one of its own or none.
QProcessEnvironment withoutLaunchIds(QProcessEnvironment environment)
{
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    return environment;
}

// libdbus looks for the session bus in DBUS_SESSION_BUS_ADDRESS (an empty value counts as none),
// then at $XDG_RUNTIME_DIR/bus when that is a socket of this user's, and otherwise autolaunches
// one with dbus-launch. Qt's accessibility bridge asks for the session bus when the first control
// is made, to offer the window to screen readers; where no bus exists, a screen reader has none to
// listen on either, so the bridge gets an address where nothing listens and stays idle, and no bus
// is started.
QByteArray runtimeDirBus()
{
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty())
        return {};
    QByteArray socket = runtimeDir + "/bus";
    struct stat status = {};
    if (lstat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid())
        return socket;
    return {};
}

bool sessionBusExists()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !runtimeDirBus().isEmpty();
}

// libdbus knows no address that means "no bus"; on /dev/null no bus can listen, so the connection
// is refused at once, without a file or a process of its own.
constexpr const char* noBusAddress = "unix:path=/dev/null";

void keepOffAbsentSessionBus()
{
    if (!sessionBusExists())
        qputenv("DBUS_SESSION_BUS_ADDRESS", noBusAddress);
}

// --- the start-up's failures -------------------------------------------------------------------

[[noreturn]] void failStartupWithLine(const QString& line)
{
    std::fputs(qPrintable(line), stderr);
    std::fflush(stderr);
    _exit(1);
}

// --- a session bus that does not answer ---------------------------------------------------------

// Qt connects to the session bus from the main thread and waits for the bus's answer without a
// limit, so a bus that takes the connection and then says nothing (a stopped dbus-daemon, a
// broken proxy) would hold the start-up for ever. The program asks the bus itself first, as a
// client's authentication begins: a NUL byte and "AUTH", to which a bus must answer with the
// mechanisms it offers. The question goes out before the QApplication is made and the answer is
// awaited once it is, before the window's controls are made (the accessibility bridge's first use
// of the bus), so the bus answers while Qt starts and the check costs no wait. A bus that has not
// answered within a second of the question counts as none.
constexpr int busAnswerMilliseconds = 1000;

struct BusQuestion {
    int socket = -1;  // the connection the question went out on, until its answer is read
    long long deadline = 0;
    bool silent = false;  // known already: the bus took no connection
};
BusQuestion busQuestion;

long long monotonicMilliseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Puts the question to one unix socket address of the bus (a file, or a name in the abstract
// namespace). False when nothing takes the connection there, so that libdbus would go on to the
// next address.
bool askBusAt(const QByteArray& name, bool abstract)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0;
    if (name.isEmpty() || name.size() + offset >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, name.constData(), size_t(name.size()));
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + size_t(offset + name.size()) + (abstract ? 0 : 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        // A full backlog: the bus takes no connection, and libdbus would wait in connect.
        busQuestion.silent = errno == EAGAIN;
        close(fd);
        return busQuestion.silent;
    }
    static constexpr char request[] = {'\0', 'A', 'U', 'T', 'H', '\r', '\n'};
    if (send(fd, request, sizeof request, MSG_NOSIGNAL) != qsizetype(sizeof request)) {
        // The bus hung up already: libdbus fails at once too, which is an answer.
        close(fd);
        return true;
    }
    busQuestion.socket = fd;
    return true;
}

// libdbus tries the addresses of a list in turn and takes the first that it can connect to; so
// does the question. Only unix sockets are asked; any other transport is left to libdbus, as if it
// answered.
void askSessionBus()
{
    QByteArray addresses = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (addresses.isEmpty()) {
        const QByteArray socket = runtimeDirBus();
        if (socket.isEmpty())
            return;
        addresses = "unix:path=" + socket.toPercentEncoding("/");
    }
    if (addresses == noBusAddress)
        return;
    busQuestion.deadline = monotonicMilliseconds() + busAnswerMilliseconds;
    for (const QByteArray& entry : addresses.split(';')) {
        const qsizetype colon = entry.indexOf(':');
        if (colon < 0)
            continue;
        if (entry.left(colon) != "unix")
            return;
        for (const QByteArray& pair : entry.mid(colon + 1).split(',')) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals);
            if (equals < 0 || (key != "path" && key != "abstract"))
                continue;
            if (askBusAt(QByteArray::fromPercentEncoding(pair.mid(equals + 1)), key == "abstract"))
                return;
        }
    }
}

// Any answer, a hang-up included, is a bus that does not keep libdbus waiting. The accessibility
// bus is found through the session bus, and its address, if the session gave one, belongs to the
// same session: with the session bus silent, neither is used.
void keepOffSilentSessionBus()
{
    bool silent = busQuestion.silent;
    if (busQuestion.socket >= 0) {
        silent = true;
        pollfd wait = {busQuestion.socket, POLLIN, 0};
        for (;;) {
            // A start-up slower than the limit still takes an answer that is there.
            const long long left = std::max(0LL, busQuestion.deadline - monotonicMilliseconds());
            const int ready = poll(&wait, 1, int(left));
            if (ready > 0)
                silent = false;
            if (ready >= 0 || errno != EINTR)
                break;
        }
        close(busQuestion.socket);
    }
    busQuestion = {};
    if (!silent)
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", noBusAddress);
    qunsetenv("AT_SPI_BUS_ADDRESS");
    std::fputs("tremalux: the session bus does not answer; starting without it, out of reach of screen "
               "readers\n",
               stderr);
}

// --- the free file descriptors ------------------------------------------------------------------

// Qt's start-up takes about a dozen descriptors (the X connection, the wake-ups of its event loops,
// the session bus, shared memory for the pixels), and GLib aborts the program with a trap when one
// of its wake-ups finds none free. Twice that, counted as free ones before Qt starts, leaves room
// for the programs the window starts too; a limit that low is a mistake of the starter, never a
// need.
constexpr int descriptorsNeeded = 32;

void requireFreeDescriptors()
{
    int taken[descriptorsNeeded];
    int count = 0;
    int error = 0;
    taken[0] = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (taken[0] < 0) {
        error = errno;
    } else {
        for (count = 1; count < descriptorsNeeded; ++count) {
            taken[count] = fcntl(taken[0], F_DUPFD_CLOEXEC, 0);
            if (taken[count] < 0) {
                error = errno;
                break;
            }
        }
    }
    for (int i = 0; i < count; ++i)
        close(taken[i]);
    // Without /dev/null (a bare chroot, say) nothing can be told; the start-up goes on.
    if (error != EMFILE && error != ENFILE)
        return;
    rlimit limit = {};
    getrlimit(RLIMIT_NOFILE, &limit);
    const QString why = error == ENFILE
                            ? QStringLiteral("the system's table of open files is full")
                            : QStringLiteral("fewer than %1 file descriptors are free (ulimit -n is %2)")
                                  .arg(descriptorsNeeded)
                                  .arg(limit.rlim_cur == RLIM_INFINITY ? QStringLiteral("unlimited")
                                                                       : QString::number(limit.rlim_cur));
    failStartupWithLine(QStringLiteral("tremalux: cannot start: too many open files: %1\n").arg(why));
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
    failStartupWithLine(startupFailureLine(reason));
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

// --- the screen ---------------------------------------------------------------------------------

// Qt paints a window into an image of the screen's own pixel format. Where it has none for the
// screen's format (an 8-bit palette screen), every paint of every window fails, nothing shows, and
// the first text cursor drawn crashes Qt. A backing store of a window that is never shown, on the
// main screen, tells it before any window of the program shows: it is one paint of one pixel.
bool screenCanBePainted(QScreen* screen)
{
    QWindow probe(screen);
    probe.setFlag(Qt::FramelessWindowHint);
    probe.setGeometry(QRect(screen->geometry().topLeft(), QSize(1, 1)));
    probe.create();
    QBackingStore store(&probe);
    store.resize(QSize(1, 1));
    const QRegion pixel(0, 0, 1, 1);
    store.beginPaint(pixel);
    QPaintDevice* device = store.paintDevice();
    bool painted = false;
    if (device && device->paintEngine()) {
        QPainter painter;
        painted = painter.begin(device);
    }
    store.endPaint();
    return painted;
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
        keptEnvironment() = withoutLaunchIds(QProcessEnvironment::systemEnvironment());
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
    return keptEnvironment() ? *keptEnvironment()
                             : withoutLaunchIds(QProcessEnvironment::systemEnvironment());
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

void beginPlatformStartup()
{
    if (heldMessages)
        return;
    requireFreeDescriptors();
    askSessionBus();
    heldMessages = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(startupMessageHandler);
}

void endPlatformStartup()
{
    if (!heldMessages)
        return;
    // A platform without a screen (linuxfb with no framebuffer, say) starts, and Qt aborts at the
    // first window.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        failStartup(QStringLiteral("no screen available"));
    if (!screenCanBePainted(screen))
        failStartupWithLine(QStringLiteral("tremalux: cannot start: Qt cannot paint on this screen's pixel "
                                           "format (%1 bits per pixel); use a screen of 16 bits or more\n")
                                .arg(screen->depth()));
    keepOffSilentSessionBus();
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
