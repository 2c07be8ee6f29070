// What the program's own SESSION_MANAGER becomes after the start-up's question: the one id the
// manager answered at, or nothing, with one line saying why. The programs the window starts still
// get the variable as it was (Environment.h).
#include "session/SessionManager.h"
#include "tests/session/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const std::string silentLine =
    "tremalux: the session manager does not answer; starting without it, outside the "
    "desktop's saved session\n";
const std::string unreachableLine = "tremalux: SESSION_MANAGER names no session manager that can be reached; "
                                    "starting without one, outside the desktop's saved session\n";

// What a manager that registers its client says, all at once: its ByteOrder, a ConnectionReply, a
// ProtocolReply and a BadValue error for the unknown earlier id, least significant byte first.
QByteArray managerAnswers()
{
    const auto message = [](int major, int minor, int data1, int units) {
        QByteArray bytes;
        bytes.append(char(major)).append(char(minor)).append('\0').append(char(data1));
        bytes.append(char(units)).append(QByteArray(3, '\0'));
        return bytes + QByteArray(8 * units, '\1');
    };
    return message(0, 1, 0, 0) + message(0, 6, 0, 1) + message(0, 8, 2, 1) + message(2, 0, 0, 2);
}

enum class Manager { Answers, Silent, Absent };

struct ManagerCase {
    const char* name;
    Manager manager;
    const char* ids;  // SESSION_MANAGER, with SOCKET for the manager's socket and HOST for this machine
    std::optional<const char*> kept;  // what SESSION_MANAGER is for the program afterwards
    std::string said;
};

void PrintTo(const ManagerCase& c, std::ostream* os)
{
    *os << c.name;
}

class ManagerProbe : public ::testing::TestWithParam<ManagerCase> {};

TEST_P(ManagerProbe, KeepsTheIdThatAnsweredOrNone)
{
    const ManagerCase& c = GetParam();
    char pattern[] = "/tmp/tremalux-session-manager.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string socketPath = std::string(pattern) + "/ice";
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (c.manager != Manager::Absent) {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
        ASSERT_EQ(listen(listener, 4), 0);
    }
    const auto fill = [&socketPath](const char* text) {
        return QByteArray(text)
            .replace("SOCKET", QByteArray::fromStdString(socketPath))
            .replace("HOST", thisHostName());
    };
    const ScopedVariable ids("SESSION_MANAGER", fill(c.ids));

    StderrCapture err;
    askSessionManager();
    int connection = -1;
    if (c.manager != Manager::Absent) {
        connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(connection, 0) << "the program asked no question";
        if (c.manager == Manager::Answers) {
            const QByteArray answer = managerAnswers();
            ASSERT_EQ(send(connection, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL),
                      answer.size());
        }
    }
    keepOffSilentSessionManager();
    reportPassedOverSessionManager();
    const std::string said = err.take();
    if (connection >= 0)
        close(connection);
    close(listener);
    unlink(socketPath.c_str());
    rmdir(pattern);

    EXPECT_EQ(variable("SESSION_MANAGER"), c.kept ? std::optional<QByteArray>(fill(*c.kept)) : std::nullopt);
    EXPECT_EQ(said, c.said);
}

INSTANTIATE_TEST_SUITE_P(
    Managers, ManagerProbe,
    ::testing::Values(
        ManagerCase{"a_manager_that_answers", Manager::Answers, "unix/HOST:SOCKET", "unix/HOST:SOCKET", ""},
        ManagerCase{"a_manager_that_answers_behind_ids_it_cannot_use", Manager::Answers,
                    "tcp/elsewhere.example.org:5000,garbage,,unix/elsewhere:SOCKET,local/HOST:SOCKET,unix/"
                    "HOST:SOCKET",
                    "local/HOST:SOCKET", ""},
        ManagerCase{"a_silent_manager", Manager::Silent, "local/HOST:SOCKET,unix/HOST:SOCKET", std::nullopt,
                    silentLine},
        ManagerCase{"nothing_listens", Manager::Absent, "local/HOST:SOCKET,unix/HOST:SOCKET", std::nullopt,
                    unreachableLine},
        ManagerCase{"ids_that_do_not_parse", Manager::Absent, ",,,,,", std::nullopt, unreachableLine},
        ManagerCase{"ids_of_other_hosts_only", Manager::Absent,
                    "tcp/a.example.org:1,unix/b.example.org:SOCKET", std::nullopt, unreachableLine}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
