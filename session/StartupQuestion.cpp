#include "session/StartupQuestion.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int answerMilliseconds = 1000;

// No handshake the program goes through takes more than a few hundred bytes from the server; one
// that sends more without getting anywhere is not one the client library would get through.
constexpr qsizetype mostHeard = qsizetype(64) * 1024;

long long monotonicMilliseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// A connection to the socket, begun without waiting: a unix socket connects at once or not at all,
// a TCP one may still be on its way (connecting). -1 when it is refused there.
int connectTo(const LocalSocket& socket, bool& connecting, bool& backlogFull)
{
    connecting = backlogFull = false;
    sockaddr_storage address = {};
    socklen_t length = 0;
    int family = AF_UNIX;
    if (socket.tcpPort != 0) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        if (inet_pton(AF_INET, socket.name.constData(), &v4->sin_addr) == 1) {
            family = v4->sin_family = AF_INET;
            v4->sin_port = htons(socket.tcpPort);
            length = sizeof *v4;
        } else if (inet_pton(AF_INET6, socket.name.constData(), &v6->sin6_addr) == 1) {
            family = v6->sin6_family = AF_INET6;
            v6->sin6_port = htons(socket.tcpPort);
            length = sizeof *v6;
        } else {
            return -1;
        }
    } else {
        auto* local = reinterpret_cast<sockaddr_un*>(&address);
        local->sun_family = AF_UNIX;
        const qsizetype offset = socket.abstract ? 1 : 0;
        if (socket.name.isEmpty() || socket.name.size() + offset >= qsizetype(sizeof local->sun_path))
            return -1;
        std::memcpy(local->sun_path + offset, socket.name.constData(), size_t(socket.name.size()));
        // A name in the abstract namespace is as long as its bytes; a file name ends with its NUL.
        length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(offset + socket.name.size())
                           + (socket.abstract ? 0 : 1));
    }
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0)
        return fd;
    const int error = errno;
    if (error == EINPROGRESS && family != AF_UNIX) {
        connecting = true;
        return fd;
    }
    ::close(fd);
    // A full backlog: the server takes no connection, and the client library would wait in
    // connect.
    backlogFull = error == EAGAIN && family == AF_UNIX;
    return -1;
}

}  // namespace

void StartupQuestion::ask(const QList<LocalSocket>& toAsk, std::unique_ptr<Handshake> steps)
{
    close();
    sockets = toAsk;
    handshake = std::move(steps);
    next = 0;
    taken = -1;
    decided = false;
    known = Outcome::NoServer;
    deadline = monotonicMilliseconds() + answerMilliseconds;
    askFromNext();
}

void StartupQuestion::askFromNext()
{
    while (next < sockets.size()) {
        const qsizetype at = next++;
        bool backlogFull = false;
        connection = connectTo(sockets[at], connecting, backlogFull);
        if (backlogFull) {
            taken = at;
            known = Outcome::Silent;
            decided = true;
            return;
        }
        if (connection < 0)
            continue;
        taken = at;
        if (!connecting)
            say(handshake->opening());
        return;
    }
    // Refused everywhere: the client library fails at once too.
    decided = true;
}

// False when the server hung up already: the client library fails at once too.
bool StartupQuestion::say(const QByteArray& words)
{
    if (words.isEmpty())
        return true;
    // The few bytes of a handshake fit in any socket's buffer; a server that leaves them unread
    // until the buffer is full has stopped.
    const ssize_t sent = send(connection, words.constData(), size_t(words.size()), MSG_NOSIGNAL);
    if (sent == words.size())
        return true;
    known = sent < 0 && errno != EAGAIN ? Outcome::NoServer : Outcome::Silent;
    decided = true;
    close();
    return false;
}

void StartupQuestion::close()
{
    if (connection >= 0)
        ::close(connection);
    connection = -1;
    connecting = false;
}

StartupQuestion::Outcome StartupQuestion::awaitAnswer()
{
    QByteArray received;
    while (!decided) {
        // A start-up slower than the limit still takes an answer that is there.
        const long long left = std::max(0LL, deadline - monotonicMilliseconds());
        pollfd wait = {connection, short(connecting ? POLLOUT : POLLIN), 0};
        const int ready = poll(&wait, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            known = Outcome::Silent;
            break;
        }
        if (connecting) {
            int error = 0;
            socklen_t size = sizeof error;
            getsockopt(connection, SOL_SOCKET, SO_ERROR, &error, &size);
            connecting = false;
            if (error != 0) {
                close();
                taken = -1;
                askFromNext();
            } else {
                say(handshake->opening());
            }
            continue;
        }
        char bytes[4096];
        const ssize_t count = recv(connection, bytes, sizeof bytes, 0);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (count <= 0) {
            known = Outcome::NoServer;
            break;
        }
        received.append(bytes, count);
        QByteArray reply;
        const Handshake::Step step = handshake->read(received, reply);
        if (step == Handshake::Step::Done) {
            known = Outcome::Answered;
            break;
        }
        if (step == Handshake::Step::Garbage || received.size() > mostHeard) {
            known = Outcome::Silent;
            break;
        }
        say(reply);
    }
    close();
    handshake.reset();
    decided = true;
    deadline = 0;
    const Outcome outcome = known;
    known = Outcome::NoServer;
    sockets.clear();
    next = 0;
    return outcome;
}

QByteArray thisHostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return QByteArray(name);
}

QList<LocalSocket> tcpSocketsOnThisMachine(QByteArray host, const QByteArray& port,
                                           const QByteArray& hostName)
{
    bool number = false;
    const uint portNumber = port.toUInt(&number);
    if (!number || portNumber == 0 || portNumber > 65535 || port.startsWith('+'))
        return {};
    const auto tcpPort = std::uint16_t(portNumber);
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    const QByteArray lower = host.toLower();
    if (lower == "localhost" || (!hostName.isEmpty() && lower == hostName.toLower()))
        return {{"127.0.0.1", false, tcpPort}, {"::1", false, tcpPort}};
    in_addr v4 = {};
    in6_addr v6 = {};
    if (inet_pton(AF_INET, host.constData(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127)
        return {{host, false, tcpPort}};
    if (inet_pton(AF_INET6, host.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6))
        return {{host, false, tcpPort}};
    return {};
}
