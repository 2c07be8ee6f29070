// The messages Qt logs while its platform starts: held back, and let out in their order once it
// works; where it gives up, the program ends with the one line told from them.
#include "session/HeldMessages.h"
#include "tests/session/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>
#include <QThread>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <sys/resource.h>

namespace {

Q_LOGGING_CATEGORY(xcbCategory, "qt.qpa.xcb")
Q_LOGGING_CATEGORY(pluginCategory, "qt.qpa.plugin")

QStringList* seen = nullptr;

void record(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    seen->append(QString::fromLatin1(context.category) + QStringLiteral(": ") + text);
}

TEST(HeldMessages, GoOutInTheirOrderOnceThePlatformWorks)
{
    QStringList recorded;
    seen = &recorded;
    const QtMessageHandler before = qInstallMessageHandler(record);

    ASSERT_TRUE(holdStartupMessages());
    EXPECT_FALSE(holdStartupMessages());
    EXPECT_TRUE(startupMessagesHeld());
    qCWarning(xcbCategory) << "first";
    qCCritical(pluginCategory) << "second";
    qWarning("third");
    EXPECT_EQ(recorded, QStringList()) << "held while the platform starts";

    releaseStartupMessages();
    EXPECT_FALSE(startupMessagesHeld());
    EXPECT_EQ(recorded, QStringList({"qt.qpa.xcb: first", "qt.qpa.plugin: second", "default: third"}));
    qWarning("after");
    EXPECT_EQ(recorded.size(), 4);
    EXPECT_EQ(recorded.value(3), QStringLiteral("default: after"));

    qInstallMessageHandler(before);
    seen = nullptr;
}

TEST(HeldMessages, AFatalMessageEndsTheProgramWithTheOneLine)
{
    const ChildOutcome outcome = runInChild([] {
        holdStartupMessages();
        qCWarning(xcbCategory) << "could not connect to display :99";
        qFatal("This application failed to start because no Qt platform plugin could be initialized.");
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "the child ended by signal " << outcome.status;
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tremalux: cannot open the display; set DISPLAY to a running X server\n");
}

// The user's own request for Qt's messages (QT_DEBUG_PLUGINS, QT_LOGGING_RULES, QT_LOGGING_CONF)
// is what a failed start goes out with before its one line; without it, the line alone.
struct AskedCase {
    const char* name;
    const char* variable;
    const char* value;
    bool replayed;
};

void PrintTo(const AskedCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeldMessagesAsked : public ::testing::TestWithParam<AskedCase> {};

Q_LOGGING_CATEGORY(loaderCategory, "tremalux.test.loader")

TEST_P(HeldMessagesAsked, GoOutBeforeTheLineOfAFailedStart)
{
    const AskedCase& c = GetParam();
    const ChildOutcome outcome = runInChild([&c] {
        qunsetenv("QT_DEBUG_PLUGINS");
        qunsetenv("QT_LOGGING_RULES");
        qunsetenv("QT_LOGGING_CONF");
        if (c.variable)
            qputenv(c.variable, c.value);
        holdStartupMessages();
        qCDebug(loaderCategory) << "looking at libqxcb.so";
        qCWarning(xcbCategory) << "could not connect to display :99";
        qFatal("This application failed to start because no Qt platform plugin could be initialized.");
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "the child ended by signal " << outcome.status;
    EXPECT_EQ(outcome.status, 1);
    const std::string line = "tremalux: cannot open the display; set DISPLAY to a running X server\n";
    EXPECT_EQ(outcome.err, c.replayed ? "tremalux.test.loader: looking at libqxcb.so\n"
                                        "qt.qpa.xcb: could not connect to display :99\n"
                                            + line
                                      : line);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HeldMessagesAsked,
    ::testing::Values(AskedCase{"nothing_asked", nullptr, nullptr, false},
                      AskedCase{"plugins_debugged", "QT_DEBUG_PLUGINS", "1", true},
                      AskedCase{"plugins_not_debugged", "QT_DEBUG_PLUGINS", "0", false},
                      AskedCase{"logging_rules", "QT_LOGGING_RULES", "qt.qpa.*=true", true},
                      AskedCase{"empty_logging_rules", "QT_LOGGING_RULES", "", false},
                      AskedCase{"a_logging_file", "QT_LOGGING_CONF", "/tmp/tremalux-qtlogging.ini", true}),
    [](const auto& row) { return std::string(row.param.name); });

// A thread Qt cannot start (no room for its stack under ulimit -v) would leave the D-Bus
// connections' users waiting for ever: the program ends with one line instead, while the platform
// starts and once it works.
class ThreadThatCannotStart : public ::testing::TestWithParam<bool> {};

long long addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    long long kilobytes = 0;
    while (status >> field)
        if (field == "VmSize:" && status >> kilobytes)
            return kilobytes * 1024;
    return 0;
}

TEST_P(ThreadThatCannotStart, EndsTheProgramWithOneLine)
{
    const bool held = GetParam();
    const ChildOutcome outcome = runInChild([held] {
        holdStartupMessages();
        if (!held)
            releaseStartupMessages();
        QThread* thread = QThread::create([] {});
        // A stack larger than any the C library keeps from threads that have ended, so that it
        // must be mapped anew.
        thread->setStackSize(64 * 1024 * 1024);
        const long long inUse = addressSpaceInUse();
        if (inUse == 0)
            return 3;
        // Room for much less than the thread's stack.
        const rlimit limit = {rlim_t(inUse + 1024 * 1024), rlim_t(inUse + 1024 * 1024)};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            return 4;
        thread->start();
        thread->wait();
        return 0;
    });
    ASSERT_TRUE(outcome.exited) << "the child ended by signal " << outcome.status;
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    const std::regex line("tremalux: cannot start: Qt cannot start a thread \\(Resource temporarily "
                          "unavailable\\); the address space is limited to [0-9]+ kB \\(ulimit -v\\)\n");
    EXPECT_TRUE(std::regex_match(outcome.err, line)) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(Phases, ThreadThatCannotStart, ::testing::Values(true, false),
                         [](const auto& row) { return row.param ? "while_held" : "once_released"; });

}  // namespace
