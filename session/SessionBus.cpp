#include "session/SessionBus.h"

#include <QByteArray>
#include <QByteArrayList>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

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

}  // namespace

void keepOffAbsentSessionBus()
{
    if (!sessionBusExists())
        qputenv("DBUS_SESSION_BUS_ADDRESS", noBusAddress);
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
    for (const BusSocket& socket : sessionBusSockets(addresses))
        if (askBusAt(socket.name, socket.abstract))
            return;
}

// The unix sockets of the list up to the first entry of another transport, which libdbus would
// try before the ones after it.
QList<BusSocket> sessionBusSockets(const QByteArray& addresses)
{
    QList<BusSocket> sockets;
    for (const QByteArray& entry : addresses.split(';')) {
        const qsizetype colon = entry.indexOf(':');
        if (colon < 0)
            continue;
        if (entry.left(colon) != "unix")
            break;
        for (const QByteArray& pair : entry.mid(colon + 1).split(',')) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals);
            if (equals < 0 || (key != "path" && key != "abstract"))
                continue;
            sockets.append({QByteArray::fromPercentEncoding(pair.mid(equals + 1)), key == "abstract"});
        }
    }
    return sockets;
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
