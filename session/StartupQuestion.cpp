#include "session/StartupQuestion.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int answerMilliseconds = 1000;

long long monotonicMilliseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

}  // namespace

void StartupQuestion::ask(const QList<LocalSocket>& sockets, QByteArrayView question)
{
    for (const LocalSocket& socket : sockets) {
        const Reach reach = askAt(socket, question);
        if (reach == Reach::Refused)
            continue;
        silent = reach == Reach::Silent;
        return;
    }
}

// Refused when nothing takes the connection there, so that the client library would go on to the
// next socket.
StartupQuestion::Reach StartupQuestion::askAt(const LocalSocket& socket, QByteArrayView question)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const qsizetype offset = socket.abstract ? 1 : 0;
    if (socket.name.isEmpty() || socket.name.size() + offset >= qsizetype(sizeof address.sun_path))
        return Reach::Refused;
    std::memcpy(address.sun_path + offset, socket.name.constData(), size_t(socket.name.size()));
    // A name in the abstract namespace is as long as its bytes; a file name ends with its NUL.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(offset + socket.name.size())
                                  + (socket.abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Reach::Refused;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        // A full backlog: the server takes no connection, and the client library would wait in
        // connect.
        const bool full = errno == EAGAIN;
        close(fd);
        return full ? Reach::Silent : Reach::Refused;
    }
    if (send(fd, question.data(), size_t(question.size()), MSG_NOSIGNAL) != question.size()) {
        // The server hung up already: the client library fails at once too, which is an answer.
        close(fd);
        return Reach::Answered;
    }
    connection = fd;
    deadline = monotonicMilliseconds() + answerMilliseconds;
    return Reach::Asked;
}

// Any answer, a hang-up included, is a server that does not keep the client library waiting.
bool StartupQuestion::stayedSilent()
{
    bool silentNow = silent;
    if (connection >= 0) {
        silentNow = true;
        pollfd wait = {connection, POLLIN, 0};
        for (;;) {
            // A start-up slower than the limit still takes an answer that is there.
            const long long left = std::max(0LL, deadline - monotonicMilliseconds());
            const int ready = poll(&wait, 1, int(left));
            if (ready > 0)
                silentNow = false;
            if (ready >= 0 || errno != EINTR)
                break;
        }
        close(connection);
    }
    connection = -1;
    deadline = 0;
    silent = false;
    return silentNow;
}
