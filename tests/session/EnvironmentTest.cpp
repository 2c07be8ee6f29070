// The environment that the programs started from the window get: the program's own as it was
// started, whatever changed in it since, less the launch ids its own window spent; and the
// platform the QApplication is told to use.
#include "session/Environment.h"
#include "tests/session/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One test, since the environment is kept once for the process.
TEST(StartupEnvironment, IsTheEnvironmentAsStartedLessTheLaunchIds)
{
    const ScopedVariable launchId("DESKTOP_STARTUP_ID",
                                  QByteArray("launcher/tremalux/4242-0-host_TIME12345"));
    const ScopedVariable token("XDG_ACTIVATION_TOKEN", QByteArray("token-4242"));
    const ScopedVariable changed("TREMALUX_TEST_CHANGED", QByteArray("as started"));
    const ScopedVariable removed("TREMALUX_TEST_REMOVED", QByteArray("there at the start"));
    const ScopedVariable added("TREMALUX_TEST_ADDED", std::nullopt);

    QProcessEnvironment expected = QProcessEnvironment::systemEnvironment();
    ASSERT_TRUE(expected.contains(QStringLiteral("DESKTOP_STARTUP_ID")));
    expected.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    expected.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));

    EXPECT_EQ(startupEnvironment(), expected)
        << "before it is kept: the environment now, less the launch ids";
    EXPECT_TRUE(keepStartupEnvironment());

    qputenv("TREMALUX_TEST_CHANGED", "changed since");
    qunsetenv("TREMALUX_TEST_REMOVED");
    qputenv("TREMALUX_TEST_ADDED", "added since");
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
    qputenv("XDG_ACTIVATION_TOKEN", "token-4243");

    const QProcessEnvironment kept = startupEnvironment();
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(kept.value(QStringLiteral("TREMALUX_TEST_CHANGED")), QStringLiteral("as started"));
    EXPECT_EQ(kept.value(QStringLiteral("TREMALUX_TEST_REMOVED")), QStringLiteral("there at the start"));
    EXPECT_FALSE(kept.contains(QStringLiteral("TREMALUX_TEST_ADDED")));
    EXPECT_FALSE(kept.contains(QStringLiteral("DESKTOP_STARTUP_ID")));
    EXPECT_FALSE(kept.contains(QStringLiteral("XDG_ACTIVATION_TOKEN")));

    EXPECT_FALSE(keepStartupEnvironment()) << "the first keep counts";
    EXPECT_EQ(startupEnvironment(), expected);
}

struct PlatformCase {
    const char* name;
    std::optional<QByteArray> platform;  // QT_QPA_PLATFORM
    std::optional<QByteArray> waylandDisplay;  // WAYLAND_DISPLAY
    std::optional<QByteArray> sessionType;  // XDG_SESSION_TYPE
    QByteArrayList arguments;
};

void PrintTo(const PlatformCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlatformArguments : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformArguments, AskForX11OnAWaylandDesktopUnlessTheUserChose)
{
    const PlatformCase& c = GetParam();
    const ScopedVariable platform("QT_QPA_PLATFORM", c.platform);
    const ScopedVariable wayland("WAYLAND_DISPLAY", c.waylandDisplay);
    const ScopedVariable session("XDG_SESSION_TYPE", c.sessionType);
    EXPECT_EQ(platformArguments(), c.arguments);
    EXPECT_EQ(variable("QT_QPA_PLATFORM"), c.platform) << "the choice is an argument, not the environment";
}

const QByteArrayList x11 = {"-platform", "xcb"};

INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformArguments,
    ::testing::Values(
        PlatformCase{"x11_session", std::nullopt, std::nullopt, QByteArray("x11"), {}},
        PlatformCase{"no_session_type", std::nullopt, std::nullopt, std::nullopt, {}},
        PlatformCase{"wayland_display", std::nullopt, QByteArray("wayland-0"), std::nullopt, x11},
        PlatformCase{"wayland_session", std::nullopt, std::nullopt, QByteArray("wayland"), x11},
        PlatformCase{"wayland_session_in_capitals", std::nullopt, std::nullopt, QByteArray("Wayland"), x11},
        PlatformCase{"an_empty_wayland_display", std::nullopt, QByteArray(""), QByteArray("x11"), {}},
        PlatformCase{"an_empty_platform_is_no_choice", QByteArray(""), QByteArray("wayland-0"),
                     QByteArray("wayland"), x11},
        PlatformCase{"the_user_s_platform",
                     QByteArray("wayland"),
                     QByteArray("wayland-0"),
                     QByteArray("wayland"),
                     {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
