#pragma once
// A question put at start-up to a local server that Qt is about to use and would wait for without
// a limit, in the main thread: the session bus and the session manager. The question goes out on
// a connection of its own, without waiting; its answer is awaited later, up to a second after the
// question, so that the round trips of the servers asked overlap. A server that takes the
// connection and says nothing within that second counts as none.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>

// A unix socket that a client library connects to: a file, or a name in the abstract namespace
// (the name without its leading NUL byte).
struct LocalSocket {
    QByteArray name;
    bool abstract = false;
    friend bool operator==(const LocalSocket&, const LocalSocket&) = default;
};

class StartupQuestion {
public:
    // Puts the question to the sockets in turn, as the client library tries them: the first that
    // takes the connection gets it, and the second starts there.
    void ask(const QList<LocalSocket>& sockets, QByteArrayView question);

    // Waits what is left of the second for the answer, then closes the connection. True when the
    // server took the connection and said nothing; false when it answered (a hang-up included),
    // when nothing took the connection, and when no question was put.
    bool stayedSilent();

private:
    enum class Reach : std::uint8_t { Refused, Asked, Answered, Silent };
    Reach askAt(const LocalSocket& socket, QByteArrayView question);

    int connection = -1;  // the connection the question went out on, until its answer is read
    long long deadline = 0;
    bool silent = false;  // known already: the server took no connection
};
