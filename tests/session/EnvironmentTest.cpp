// The environment that the programs started from the window get: the program's own as it was
// started, whatever changed in it since, less the launch ids its own window spent; and the
// platform the QApplication is told to use.
#include "session/Environment.h"
#include "tests/session/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Variables of the test's own, numbered, each set for the test's length.
std::vector<std::unique_ptr<ScopedVariable>> numberedVariables(const char* prefix, int count)
{
    static std::vector<QByteArray> names;  // ScopedVariable keeps the name it is given
    std::vector<std::unique_ptr<ScopedVariable>> variables;
    for (int i = 0; i < count; ++i) {
        names.push_back(prefix + QByteArray::number(i));
        variables.push_back(
            std::make_unique<ScopedVariable>(names.back().constData(), "value " + QByteArray::number(i)));
    }
    return variables;
}

// One test, since the environment is kept once for the process. A large environment (ten
// thousand variables, of which thousands change, go and come after the start) comes back whole.
TEST(StartupEnvironment, IsTheEnvironmentAsStartedLessTheLaunchIds)
{
    constexpr int many = 10000;
    const auto startVariables = numberedVariables("TREMALUX_TEST_MANY_", many);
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
    for (int i = 0; i < many; i += 3)
        qputenv("TREMALUX_TEST_MANY_" + QByteArray::number(i), "changed");
    for (int i = 1; i < many; i += 3)
        qunsetenv("TREMALUX_TEST_MANY_" + QByteArray::number(i));
    const auto laterVariables = numberedVariables("TREMALUX_TEST_LATER_", many / 3);

    const QProcessEnvironment kept = startupEnvironment();
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(kept.value(QStringLiteral("TREMALUX_TEST_CHANGED")), QStringLiteral("as started"));
    EXPECT_EQ(kept.value(QStringLiteral("TREMALUX_TEST_REMOVED")), QStringLiteral("there at the start"));
    EXPECT_FALSE(kept.contains(QStringLiteral("TREMALUX_TEST_ADDED")));
    EXPECT_FALSE(kept.contains(QStringLiteral("DESKTOP_STARTUP_ID")));
    EXPECT_FALSE(kept.contains(QStringLiteral("XDG_ACTIVATION_TOKEN")));
    EXPECT_EQ(kept.value(QStringLiteral("TREMALUX_TEST_MANY_300")), QStringLiteral("value 300"));
    EXPECT_EQ(kept.value(QStringLiteral("TREMALUX_TEST_MANY_301")), QStringLiteral("value 301"));
    EXPECT_FALSE(kept.contains(QStringLiteral("TREMALUX_TEST_LATER_0")));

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
