#pragma once
// A question put at start-up to a server on this machine that Qt is about to use and would wait
// for without a limit, in the main thread: the session bus and the session manager. The client
// library's whole handshake with the server is gone through on a connection of the program's own,
// without waiting at first; the rest of it is awaited later, up to a second after the question, so
// that the round trips of the servers asked overlap. A server that takes the connection and does
// not see the handshake through within that second (it says nothing, stops half-way, or says what
// the client library could not go on from) counts as none.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>
#include <memory>

// A socket that a client library connects to: a unix socket's file, or its name in the abstract
// namespace (the name without its leading NUL byte); or, with a port, a TCP socket at the numeric
// address `name` (IPv4 or IPv6).
struct LocalSocket {
    QByteArray name;
    bool abstract = false;
    std::uint16_t tcpPort = 0;
    friend bool operator==(const LocalSocket&, const LocalSocket&) = default;
};

// The client's side of a server's handshake, one step at a time.
class Handshake {
public:
    enum class Step : std::uint8_t {
        More,  // the server's next words are not all in yet
        Done,  // the client library would be through (or turned away, which it takes at once)
        Garbage,  // the server said what the client library cannot go on from
    };
    virtual ~Handshake() = default;
    // What the client sends as soon as it is connected.
    virtual QByteArray opening() = 0;
    // Reads what the server sent so far, taking what it has read off the front of `received`, and
    // appends to `reply` what the client says next.
    virtual Step read(QByteArray& received, QByteArray& reply) = 0;
};

class StartupQuestion {
public:
    enum class Outcome : std::uint8_t {
        NoServer,  // nothing took the connection, the server hung up, or no question was put
        Answered,
        Silent,  // the server took the connection and did not see the handshake through in time
    };

    // Puts the question to the sockets in turn, as the client library tries them: the first that
    // takes the connection gets it, and the second starts there.
    void ask(const QList<LocalSocket>& toAsk, std::unique_ptr<Handshake> steps);

    // Goes through what is left of the handshake within what is left of the second, then closes
    // the connection.
    Outcome awaitAnswer();

    // The socket (its index among those asked) that took the connection, or -1; known once the
    // answer has been awaited.
    qsizetype socketTaken() const { return taken; }

private:
    enum class Reach : std::uint8_t { Refused, Connecting, Asked, Answered, Silent };
    Reach askAt(const LocalSocket& socket);
    // Tries the sockets from `next` on until one takes the connection or the last refuses it.
    void askFromNext();
    bool say(const QByteArray& words);
    void close();

    QList<LocalSocket> sockets;
    std::unique_ptr<Handshake> handshake;
    qsizetype next = 0;
    qsizetype taken = -1;
    int connection = -1;  // the connection the question went out on, until its answer is read
    bool connecting = false;  // a TCP connection still being made
    long long deadline = 0;
    Outcome known = Outcome::NoServer;  // the outcome, where it is known without waiting
    bool decided = true;  // nothing more to wait for
};

// This machine's host name, as a client library compares a server's host with it.
QByteArray thisHostName();

// The TCP sockets at which a client library would reach a server at the host and port, when the
// host is this machine: "localhost" or this machine's own name (hostName) on both loopback
// addresses, a loopback address as it stands. Nothing for any other host: it is never connected
// to at start-up, where a name's look-up or a far host's silence could take any time.
QList<LocalSocket> tcpSocketsOnThisMachine(QByteArray host, const QByteArray& port,
                                           const QByteArray& hostName);
