// The start-up's question to the session bus, against sockets of the test's own: a bus that
// answers (or hangs up) is used, one that takes the connection and stays silent, or takes no
// connection at all because its backlog is full, counts as none, and one line says so. Only the
// sockets of the address list are asked, in libdbus's order, and at most one of them.
#include "session/SessionBus.h"
#include "tests/session/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const silentLine =
    "tremalux: the session bus does not answer; starting without it, out of reach of screen readers\n";
const QByteArray noBus = "unix:path=/dev/null";

// A unix socket of the test's own that listens and answers only when told.
class Listener {
public:
    Listener(const std::string& name, bool abstract, int backlog) : socketName(name), inAbstract(abstract)
    {
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address = addressOf();
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length()) != 0 || listen(fd, backlog) != 0)
            ADD_FAILURE() << "cannot listen at " << name << ": " << std::strerror(errno);
    }
    ~Listener()
    {
        for (int connection : clients)
            close(connection);
        for (int connection : taken)
            close(connection);
        close(fd);
        if (!inAbstract)
            unlink(socketName.c_str());
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Takes the next waiting connection, if any; -1 when none waits.
    int accept()
    {
        const int connection = accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection >= 0)
            taken.push_back(connection);
        return connection;
    }

    // Every connection that waits or was taken.
    int connections()
    {
        while (accept() >= 0) {}
        return int(taken.size());
    }

    // Connects to itself until the backlog takes no more, as a bus that lags behind its clients.
    void fillBacklog()
    {
        for (int i = 0; i < 1000; ++i) {
            const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            sockaddr_un address = addressOf();
            if (connect(client, reinterpret_cast<const sockaddr*>(&address), length()) != 0) {
                close(client);
                ASSERT_EQ(errno, EAGAIN) << std::strerror(errno);
                return;
            }
            clients.push_back(client);
        }
        FAIL() << "the backlog never filled";
    }

    int fillers() const { return int(clients.size()); }

private:
    sockaddr_un addressOf() const
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (inAbstract ? 1 : 0), socketName.data(), socketName.size());
        return address;
    }
    socklen_t length() const { return socklen_t(offsetof(sockaddr_un, sun_path) + socketName.size() + 1); }

    std::string socketName;
    bool inAbstract;
    int fd = -1;
    std::vector<int> clients, taken;
};

enum class Bus {
    Answers,  // reads the question and answers with the mechanisms it offers
    HangsUp,  // takes the connection and closes it
    Silent,  // takes the connection and never writes
    FullBacklog,  // takes no more connections
    Absent,  // nothing at the address
    NotASocket,  // a plain file at the address
};

enum class Where {
    File,
    Abstract,
    RuntimeDir,  // $XDG_RUNTIME_DIR/bus, with DBUS_SESSION_BUS_ADDRESS unset
};

struct ProbeCase {
    const char* name;
    Where where;
    Bus bus;
    // DBUS_SESSION_BUS_ADDRESS, with %1 for the socket's name and %2 for it percent-encoded;
    // nullptr leaves it unset.
    const char* address;
    bool silent;  // the program goes on without the bus
    int asked;  // connections the bus has from the program
};

void PrintTo(const ProbeCase& c, std::ostream* os)
{
    *os << c.name;
}

class SessionBusProbe : public ::testing::TestWithParam<ProbeCase> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tremalux-session-bus.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        unlink((folder + "/bus").c_str());
        unlink((folder + "/bus, with;odd=names").c_str());
        rmdir(folder.c_str());
    }
    std::string folder;
};

TEST_P(SessionBusProbe, UsesABusThatAnswersAndPassesOverOneThatDoesNot)
{
    const ProbeCase& c = GetParam();
    std::string name;
    switch (c.where) {
    case Where::File:
        name = folder + (QByteArray(c.address).contains("%2") ? "/bus, with;odd=names" : "/bus");
        break;
    case Where::Abstract:
        name = "tremalux-session-test-" + std::to_string(getpid()) + folder.substr(folder.rfind('.'));
        break;
    case Where::RuntimeDir:
        name = folder + "/bus";
        break;
    }
    std::optional<Listener> listener;
    if (c.bus == Bus::NotASocket)
        close(open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
    else if (c.bus != Bus::Absent)
        listener.emplace(name, c.where == Where::Abstract, c.bus == Bus::FullBacklog ? 0 : 16);
    if (c.bus == Bus::FullBacklog) {
        ASSERT_NO_FATAL_FAILURE(listener->fillBacklog());
    }

    std::optional<QByteArray> address;
    if (c.address)
        address = QByteArray(c.address)
                      .replace("%1", QByteArray::fromStdString(name))
                      .replace("%2", QByteArray::fromStdString(name).toPercentEncoding("/"));
    const ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", address);
    const ScopedVariable accessibility("AT_SPI_BUS_ADDRESS", QByteArray("unix:path=/tmp/tremalux-a11y-bus"));
    const ScopedVariable runtime("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));

    StderrCapture err;
    askSessionBus();
    if (c.bus == Bus::Answers || c.bus == Bus::HangsUp) {
        const int connection = listener->accept();
        ASSERT_GE(connection, 0) << "the program asked no question";
        char question[64] = {};
        const ssize_t got = recv(connection, question, sizeof question, 0);
        EXPECT_EQ(std::string(question, size_t(got > 0 ? got : 0)),
                  std::string(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(getuid()).toHex().toStdString()
                      + "\r\n");
        if (c.bus == Bus::Answers)
            EXPECT_GT(send(connection, "REJECTED EXTERNAL\r\n", 19, MSG_NOSIGNAL), 0);
        else
            shutdown(connection, SHUT_RDWR);
    }
    keepOffSilentSessionBus();
    reportPassedOverSessionBus();
    const std::string said = err.take();

    if (listener) {
        EXPECT_EQ(listener->connections() - listener->fillers(), c.asked) << "connections from the program";
    }
    if (c.silent) {
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), noBus);
        EXPECT_EQ(variable("AT_SPI_BUS_ADDRESS"), std::nullopt);
        EXPECT_EQ(said, silentLine);
    } else {
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), address);
        EXPECT_EQ(variable("AT_SPI_BUS_ADDRESS"), QByteArray("unix:path=/tmp/tremalux-a11y-bus"));
        EXPECT_EQ(said, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buses, SessionBusProbe,
    ::testing::Values(
        ProbeCase{"a_bus_that_answers", Where::File, Bus::Answers, "unix:path=%1", false, 1},
        ProbeCase{"a_bus_that_answers_in_the_abstract_namespace", Where::Abstract, Bus::Answers,
                  "unix:abstract=%1", false, 1},
        ProbeCase{"a_bus_that_hangs_up", Where::File, Bus::HangsUp, "unix:path=%1", false, 1},
        ProbeCase{"a_silent_bus", Where::File, Bus::Silent, "unix:path=%1", true, 1},
        ProbeCase{"a_silent_bus_in_the_abstract_namespace", Where::Abstract, Bus::Silent, "unix:abstract=%1",
                  true, 1},
        ProbeCase{"a_silent_bus_at_a_percent_encoded_path", Where::File, Bus::Silent, "unix:path=%2", true,
                  1},
        ProbeCase{"a_silent_bus_after_an_address_where_nothing_listens", Where::File, Bus::Silent,
                  "unix:path=%1.absent;unix:guid=0123,path=%1", true, 1},
        ProbeCase{"a_silent_bus_behind_a_tcp_address_of_another_host_is_left_to_libdbus", Where::File,
                  Bus::Silent, "tcp:host=bus.example.org,port=1;unix:path=%1", false, 0},
        ProbeCase{"a_silent_bus_behind_a_tcp_address_where_nothing_listens", Where::File, Bus::Silent,
                  "tcp:host=127.0.0.1,port=1;unix:path=%1", true, 1},
        ProbeCase{"a_bus_whose_backlog_is_full", Where::File, Bus::FullBacklog, "unix:path=%1", true, 0},
        ProbeCase{"no_bus_at_the_address", Where::File, Bus::Absent, "unix:path=%1", false, 0},
        ProbeCase{"a_silent_bus_at_the_runtime_folder", Where::RuntimeDir, Bus::Silent, nullptr, true, 1},
        ProbeCase{"a_silent_bus_at_the_runtime_folder_with_an_empty_address", Where::RuntimeDir, Bus::Silent,
                  "", true, 1},
        ProbeCase{"a_bus_that_answers_at_the_runtime_folder", Where::RuntimeDir, Bus::Answers, nullptr, false,
                  1},
        ProbeCase{"a_plain_file_at_the_runtime_folder_is_no_bus", Where::RuntimeDir, Bus::NotASocket, nullptr,
                  false, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Where the session has no bus, libdbus gets the address where none listens, and launches none.
TEST(SessionBusAbsent, PointsLibdbusAtNoBusOnlyWhereTheSessionHasNone)
{
    char pattern[] = "/tmp/tremalux-session-bus.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    {
        const ScopedVariable runtime("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
        for (const std::optional<QByteArray>& none :
             {std::optional<QByteArray>(), std::optional<QByteArray>("")}) {
            const ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", none);
            keepOffAbsentSessionBus();
            EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), noBus)
                << "no bus, with the address " << (none ? "empty" : "unset");
        }
        {
            const ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=/tmp/elsewhere"));
            keepOffAbsentSessionBus();
            EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), QByteArray("unix:path=/tmp/elsewhere"));
        }
        {
            const Listener socket(folder + "/bus", false, 4);
            const ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
            keepOffAbsentSessionBus();
            EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), std::nullopt)
                << "a socket at $XDG_RUNTIME_DIR/bus";
        }
        {
            close(open((folder + "/bus").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
            const ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
            keepOffAbsentSessionBus();
            EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), noBus) << "a plain file at $XDG_RUNTIME_DIR/bus";
            unlink((folder + "/bus").c_str());
        }
    }
    rmdir(folder.c_str());
}

}  // namespace
