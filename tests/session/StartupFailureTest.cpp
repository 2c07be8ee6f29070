// The one line for a platform that could not start, told from what the platform logged while it
// tried and Qt's own reason for giving up.
#include "session/StartupFailure.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct FailureCase {
    const char* name;
    QString reason;
    QList<StartupLogLine> logged;
    QString line;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

const QString displayLine =
    QStringLiteral("tremalux: cannot open the display; set DISPLAY to a running X server\n");

class StartupFailureLine : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartupFailureLine, SaysWhyInOneLine)
{
    const FailureCase& c = GetParam();
    EXPECT_EQ(startupFailureLine(c.reason, c.logged).toStdString(), c.line.toStdString());
}

const QString noPlugin = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\nAvailable platform plugins are: eglfs, linuxfb, minimal, "
    "offscreen, "
    "vnc, xcb.\n");

INSTANTIATE_TEST_SUITE_P(
    Failures, StartupFailureLine,
    ::testing::Values(
        FailureCase{
            "no_display",
            noPlugin,
            {{"qt.qpa.xcb", "could not connect to display :99"},
             {"qt.qpa.plugin", "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was "
                               "found."}},
            displayLine},
        FailureCase{"no_wayland_display",
                    noPlugin,
                    {{"qt.qpa.wayland", "Failed to create wl_display (No such file or directory)"}},
                    displayLine},
        FailureCase{"the_display_named_in_capitals",
                    noPlugin,
                    {{"qt.qpa.xcb", "Cannot reach the X11 DISPLAY"}},
                    displayLine},
        FailureCase{"a_later_line_on_the_display_wins",
                    noPlugin,
                    {{"qt.qpa.plugin", "Could not find the Qt platform plugin \"wayland\""},
                     {"qt.qpa.xcb", "could not connect to display "}},
                    displayLine},
        FailureCase{
            "the_platform_s_first_words",
            noPlugin,
            {{"qt.qpa.plugin", "Could not find the Qt platform plugin \"tremalux-none\" in \"\""},
             {"qt.qpa.plugin", "a second complaint"}},
            "tremalux: cannot start: Could not find the Qt platform plugin \"tremalux-none\" in \"\"\n"},
        FailureCase{"other_categories_do_not_count",
                    "no screen available",
                    {{"default", "the display of fonts is off"}, {"qt.text.font.db", "display"}},
                    "tremalux: cannot start: no screen available\n"},
        FailureCase{
            "nothing_logged", "no screen available", {}, "tremalux: cannot start: no screen available\n"},
        FailureCase{
            "a_reason_of_several_lines",
            noPlugin,
            {},
            "tremalux: cannot start: This application failed to start because no Qt platform plugin could "
            "be initialized. Reinstalling the application may fix this problem.\n"},
        FailureCase{"control_bytes_of_a_platform_s_name_are_shown_escaped",
                    noPlugin,
                    {{"qt.qpa.plugin", "Could not find the Qt platform plugin \"\x1b[31m\x07\" in \"\""}},
                    "tremalux: cannot start: Could not find the Qt platform plugin \"\\x1b[31m\\x07\" in "
                    "\"\"\n"},
        FailureCase{"control_bytes_of_qt_s_reason_are_shown_escaped",
                    QStringLiteral("no screen \x1b]0;title\x07 and \u009b2J\r here"),
                    {},
                    "tremalux: cannot start: no screen \\x1b]0;title\\x07 and \\x9b2J\\x0d here\n"},
        FailureCase{"a_logged_cause_of_several_lines",
                    noPlugin,
                    {{"qt.qpa.plugin", "  The plugin failed.\nSecond line\nThird line"}},
                    "tremalux: cannot start: The plugin failed.\n"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
