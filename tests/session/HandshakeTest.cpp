// The start-up's handshakes with the session bus and the session manager, against peers of the
// test's own that say their part at once (or only some of it) and then nothing more: a peer that
// sees the client library's whole handshake through is answered, one that stops anywhere on the
// way, or says what the library could not go on from, counts as silent once the second is over.
// A real dbus-daemon, where there is one, is answered too; TCP sockets on loopback are asked as
// unix ones are.
#include "session/SessionBus.h"
#include "session/SessionManager.h"
#include "session/StartupQuestion.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSysInfo>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Outcome = StartupQuestion::Outcome;

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NoServer:
        return "no server";
    case Outcome::Answered:
        return "answered";
    case Outcome::Silent:
        return "silent";
    }
    return "?";
}

// A message of ICE as a manager that writes its bytes least significant first sends it.
QByteArray ice(int major, int minor, int data1 = 0, QByteArray body = {})
{
    while (body.size() % 8 != 0)
        body.append('\0');
    const auto units = quint32(body.size() / 8);
    QByteArray bytes;
    bytes.append(char(major)).append(char(minor)).append('\0').append(char(data1));
    for (int i = 0; i < 4; ++i)
        bytes.append(char((units >> (8 * i)) & 0xff));
    return bytes + body;
}

const QByteArray byteOrder = ice(0, 1);
const QByteArray connectionReply = ice(0, 6, 0, QByteArray(8, '\x01'));
const QByteArray protocolReply = ice(0, 8, 3, QByteArray(8, '\x01'));  // XSMP under the manager's opcode 3
const QByteArray badValue = ice(3, 0, 0, QByteArray(16, '\x02'));
const QByteArray registerClientReply = ice(3, 2, 0, QByteArray(16, '\x03'));

// A message of D-Bus: its byte order, type, header fields of the given length and a body.
QByteArray dbus(char order, char type, quint32 fieldsLength, quint32 bodyLength)
{
    QByteArray bytes;
    bytes.append(order).append(type).append('\0').append('\1');
    const auto number = [&bytes, order](quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((value >> (8 * (order == 'l' ? i : 3 - i))) & 0xff));
    };
    number(bodyLength);
    number(2);
    number(fieldsLength);
    bytes.append(QByteArray(qsizetype((fieldsLength + 7) / 8 * 8 + bodyLength), '\0'));
    return bytes;
}

const QByteArray authOk = "OK 0123456789abcdef0123456789abcdef\r\n";
const QByteArray helloReply = dbus('l', 2, 13, 12);
const QByteArray nameAcquired = dbus('B', 4, 60, 20);

enum class Protocol { Bus, Manager };

struct PeerCase {
    const char* name;
    Protocol protocol;
    QByteArray says;  // what the peer sends at once, whatever it is told
    bool hangsUp;  // and then closes the connection; otherwise it keeps it open and says nothing
    Outcome outcome;
};

void PrintTo(const PeerCase& c, std::ostream* os)
{
    *os << c.name;
}

std::unique_ptr<Handshake> handshakeFor(Protocol protocol)
{
    return protocol == Protocol::Bus ? sessionBusHandshake() : sessionManagerHandshake();
}

// A unix socket of the test's own in a folder of its own.
class Peer {
public:
    Peer()
    {
        char pattern[] = "/tmp/tremalux-handshake.XXXXXX";
        if (!mkdtemp(pattern)) {
            ADD_FAILURE() << "no folder: " << std::strerror(errno);
            return;
        }
        folder = pattern;
        path = folder + "/peer";
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0)
            ADD_FAILURE() << "cannot listen at " << path << ": " << std::strerror(errno);
    }
    ~Peer()
    {
        if (connection >= 0)
            close(connection);
        close(fd);
        unlink(path.c_str());
        rmdir(folder.c_str());
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    LocalSocket socket() const { return {QByteArray::fromStdString(path), false}; }

    // Takes the question's connection and says its part.
    void answer(const QByteArray& says, bool hangUp)
    {
        connection = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(connection, 0) << "the question did not connect";
        if (!says.isEmpty()) {
            ASSERT_EQ(send(connection, says.constData(), size_t(says.size()), MSG_NOSIGNAL), says.size());
        }
        if (hangUp) {
            close(connection);
            connection = -1;
        }
    }

    // What the question said so far.
    QByteArray heard() const
    {
        QByteArray bytes;
        char buffer[4096];
        for (;;) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0)
                return bytes;
            bytes.append(buffer, got);
        }
    }

    std::string folder, path;

private:
    int fd = -1;
    int connection = -1;
};

class PeerHandshake : public ::testing::TestWithParam<PeerCase> {};

TEST_P(PeerHandshake, IsAnsweredOnlyWhenThePeerSeesItThrough)
{
    const PeerCase& c = GetParam();
    Peer peer;
    StartupQuestion question;
    question.ask({peer.socket()}, handshakeFor(c.protocol));
    ASSERT_NO_FATAL_FAILURE(peer.answer(c.says, c.hangsUp));
    const Outcome outcome = question.awaitAnswer();
    EXPECT_EQ(outcome, c.outcome) << outcomeName(outcome) << ", not " << outcomeName(c.outcome);
    EXPECT_EQ(question.socketTaken(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, PeerHandshake,
    ::testing::Values(
        PeerCase{"a_manager_that_registers_the_client", Protocol::Manager,
                 byteOrder + connectionReply + protocolReply + registerClientReply, false, Outcome::Answered},
        PeerCase{"a_manager_that_turns_the_unknown_earlier_id_away", Protocol::Manager,
                 byteOrder + connectionReply + protocolReply + badValue, false, Outcome::Answered},
        PeerCase{"a_manager_that_pings_on_the_way", Protocol::Manager,
                 byteOrder + ice(0, 9) + connectionReply + protocolReply + badValue, false,
                 Outcome::Answered},
        PeerCase{"a_manager_that_asks_for_authentication", Protocol::Manager,
                 byteOrder + ice(0, 3, 0, QByteArray(8, '\0')), false, Outcome::Answered},
        PeerCase{"a_manager_that_refuses_the_connection_setup", Protocol::Manager,
                 byteOrder + ice(0, 0, 0, QByteArray(16, '\0')), false, Outcome::Answered},
        PeerCase{"a_manager_that_refuses_xsmp", Protocol::Manager,
                 byteOrder + connectionReply + ice(0, 0, 0, QByteArray(16, '\0')), false, Outcome::Answered},
        PeerCase{"a_silent_manager", Protocol::Manager, {}, false, Outcome::Silent},
        PeerCase{"a_manager_that_stops_after_its_byte_order", Protocol::Manager, byteOrder, false,
                 Outcome::Silent},
        PeerCase{"a_manager_that_stops_in_its_byte_order", Protocol::Manager, byteOrder.left(3), false,
                 Outcome::Silent},
        PeerCase{"a_manager_that_stops_after_the_connection_reply", Protocol::Manager,
                 byteOrder + connectionReply, false, Outcome::Silent},
        PeerCase{"a_manager_that_stops_in_the_connection_reply", Protocol::Manager,
                 byteOrder + connectionReply.left(12), false, Outcome::Silent},
        PeerCase{"a_manager_that_never_answers_the_registration", Protocol::Manager,
                 byteOrder + connectionReply + protocolReply, false, Outcome::Silent},
        PeerCase{"a_manager_that_begins_with_garbage", Protocol::Manager, "GARBAGE!GARBAGE!", false,
                 Outcome::Silent},
        PeerCase{"a_manager_that_answers_the_setup_with_garbage", Protocol::Manager, byteOrder + ice(0, 5),
                 false, Outcome::Silent},
        PeerCase{"a_manager_that_announces_a_message_of_32_gigabytes", Protocol::Manager,
                 byteOrder + QByteArray("\0\6\0\0\xff\xff\xff\xff", 8), false, Outcome::Silent},
        PeerCase{"a_manager_that_hangs_up", Protocol::Manager, {}, true, Outcome::NoServer},
        PeerCase{"a_manager_that_hangs_up_half_way", Protocol::Manager, byteOrder + connectionReply, true,
                 Outcome::NoServer},
        PeerCase{"a_bus_that_lets_the_client_join", Protocol::Bus, authOk + helloReply, false,
                 Outcome::Answered},
        PeerCase{"a_bus_that_signals_before_the_reply", Protocol::Bus, authOk + nameAcquired + helloReply,
                 false, Outcome::Answered},
        PeerCase{"a_bus_that_answers_the_hello_with_an_error", Protocol::Bus, authOk + dbus('B', 3, 30, 40),
                 false, Outcome::Answered},
        PeerCase{"a_bus_that_rejects_the_mechanism", Protocol::Bus, "REJECTED DBUS_COOKIE_SHA1\r\n", false,
                 Outcome::Answered},
        PeerCase{"a_bus_that_says_error", Protocol::Bus, "ERROR\r\n", false, Outcome::Answered},
        PeerCase{"a_silent_bus", Protocol::Bus, {}, false, Outcome::Silent},
        PeerCase{"a_bus_that_sends_one_byte", Protocol::Bus, "A", false, Outcome::Silent},
        PeerCase{"a_bus_that_stops_in_its_ok", Protocol::Bus, "OK 0123", false, Outcome::Silent},
        PeerCase{"a_bus_that_asks_for_data", Protocol::Bus, "DATA\r\n", false, Outcome::Silent},
        PeerCase{"a_bus_that_stops_after_its_ok", Protocol::Bus, authOk, false, Outcome::Silent},
        PeerCase{"a_bus_that_stops_in_the_reply", Protocol::Bus, authOk + helloReply.left(20), false,
                 Outcome::Silent},
        PeerCase{"a_bus_that_only_signals", Protocol::Bus, authOk + nameAcquired, false, Outcome::Silent},
        PeerCase{"a_bus_that_answers_with_garbage", Protocol::Bus, authOk + "GARBAGE, AND MORE OF IT", false,
                 Outcome::Silent},
        PeerCase{"a_bus_that_announces_a_message_of_4_gigabytes", Protocol::Bus,
                 authOk + QByteArray("l\2\0\1\xff\xff\xff\xff\1\0\0\0\0\0\0\0", 16), false, Outcome::Silent},
        PeerCase{"a_bus_that_hangs_up", Protocol::Bus, {}, true, Outcome::NoServer}),
    [](const auto& row) { return std::string(row.param.name); });

// What the client says first is what libdbus and libICE say first.
TEST(PeerHandshake, OpensAsTheClientLibrariesDo)
{
    {
        Peer bus;
        StartupQuestion question;
        question.ask({bus.socket()}, sessionBusHandshake());
        ASSERT_NO_FATAL_FAILURE(bus.answer(authOk, false));
        const QByteArray said = bus.heard();
        EXPECT_EQ(said.toStdString(),
                  (QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(getuid()).toHex() + "\r\n")
                      .toStdString());
        question.awaitAnswer();
        const QByteArray then = bus.heard();
        EXPECT_TRUE(then.startsWith("BEGIN\r\nl\1\0\1") || then.startsWith("BEGIN\r\nB\1\0\1"))
            << "BEGIN and a method call";
    }
    {
        Peer manager;
        StartupQuestion question;
        question.ask({manager.socket()}, sessionManagerHandshake());
        ASSERT_NO_FATAL_FAILURE(manager.answer({}, false));
        const QByteArray said = manager.heard();
        ASSERT_GE(said.size(), 16);
        const char order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 0 : 1;
        EXPECT_EQ(said.left(8), QByteArray("\0\1", 2) + char(order) + QByteArray(5, '\0')) << "ByteOrder";
        EXPECT_EQ(said.mid(8, 4), QByteArray("\0\2\1\0", 4))
            << "ConnectionSetup: one version, no authentication";
        question.awaitAnswer();
    }
}

// A TCP socket on loopback: a listener that never answers is silent; a port where nothing listens
// passes the question on to the next socket, as the client library goes on to its next address.
TEST(PeerHandshake, AsksTcpSocketsOnLoopback)
{
    const int silent = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::uint16_t silentPort = ntohs(address.sin_port);
    // A build without network (a package's, in a namespace of its own) may have its loopback
    // down: nothing there reaches even a listener of its own.
    {
        const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool reached = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        const int reason = errno;
        close(probe);
        if (!reached) {
            close(silent);
            GTEST_SKIP() << "loopback does not reach a listener here: " << std::strerror(reason);
        }
    }

    // A port that was free a moment ago: nothing listens there.
    const int gone = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    address.sin_port = 0;
    ASSERT_EQ(bind(gone, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    size = sizeof address;
    ASSERT_EQ(getsockname(gone, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::uint16_t absentPort = ntohs(address.sin_port);
    close(gone);

    for (const Protocol protocol : {Protocol::Bus, Protocol::Manager}) {
        StartupQuestion question;
        question.ask({{"127.0.0.1", false, absentPort}, {"127.0.0.1", false, silentPort}},
                     handshakeFor(protocol));
        EXPECT_EQ(question.awaitAnswer(), Outcome::Silent);
        EXPECT_EQ(question.socketTaken(), 1);

        question.ask({{"127.0.0.1", false, absentPort}}, handshakeFor(protocol));
        EXPECT_EQ(question.awaitAnswer(), Outcome::NoServer);
        EXPECT_EQ(question.socketTaken(), -1);

        // The refusal may come while the answer is awaited, and only then is the peer asked: it
        // answers on a thread of its own.
        Peer peer;
        question.ask({{"127.0.0.1", false, absentPort}, peer.socket()}, handshakeFor(protocol));
        std::thread answering([&peer, protocol] {
            peer.answer(protocol == Protocol::Bus ? authOk + helloReply
                                                  : byteOrder + connectionReply + protocolReply + badValue,
                        false);
        });
        EXPECT_EQ(question.awaitAnswer(), Outcome::Answered);
        answering.join();
        EXPECT_EQ(question.socketTaken(), 1);
    }
    close(silent);
}

// A bus that really is one: dbus-daemon sees the whole handshake through, Hello and all.
TEST(PeerHandshake, IsAnsweredByARealBus)
{
    if (access("/usr/bin/dbus-daemon", X_OK) != 0)
        GTEST_SKIP() << "no dbus-daemon";
    Peer place;  // a folder of the test's own; the bus listens beside the peer's socket
    const std::string busPath = place.folder + "/bus";
    const pid_t daemon = fork();
    if (daemon == 0) {
        const std::string address = "--address=unix:path=" + busPath;
        execl("/usr/bin/dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", address.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(daemon, 0);
    for (int i = 0; i < 200 && access(busPath.c_str(), F_OK) != 0; ++i) {
        timespec pause = {0, 50 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    StartupQuestion question;
    question.ask({{QByteArray::fromStdString(busPath), false}}, sessionBusHandshake());
    const Outcome outcome = question.awaitAnswer();
    kill(daemon, SIGTERM);
    waitpid(daemon, nullptr, 0);
    unlink(busPath.c_str());
    EXPECT_EQ(outcome, Outcome::Answered) << outcomeName(outcome);
}

}  // namespace
