// What is written to standard error while it is held: released, it goes out as it came; taken, it
// is the caller's to tell and nothing goes out; and the one line of a display that could not be
// opened tells it as the cause, on one line whatever it holds.
#include "session/HeldStandardError.h"
#include "session/StartupFailure.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <string>
#include <unistd.h>

TEST(HeldStandardError, ReleasedItGoesOutAsItCame)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!holdStandardError())
                _exit(2);
            std::fprintf(stderr, "first line\n");
            (void)!write(STDERR_FILENO, "second line\n", 12);
            releaseStandardError();
            std::fprintf(stderr, "after the release\n");
            _exit(0);
        },
        testing::ExitedWithCode(0), "^first line\nsecond line\nafter the release\n$");
}

TEST(HeldStandardError, TakenItIsTheCallersAndNothingGoesOut)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!holdStandardError())
                _exit(2);
            std::fprintf(stderr, "Invalid MIT-MAGIC-COOKIE-1 key\n");
            const QByteArray taken = takeHeldStandardError();
            std::fprintf(stderr, "told: %s", taken.constData());
            _exit(taken == "Invalid MIT-MAGIC-COOKIE-1 key\n" ? 0 : 3);
        },
        testing::ExitedWithCode(0), "^told: Invalid MIT-MAGIC-COOKIE-1 key\n$");
}

namespace {

struct LineCase {
    const char* name;
    const char* logged;  // what the X plugin logged (qt.qpa.xcb)
    const char* written;  // what was written to standard error meanwhile
    const char* line;
    bool toldWritten;
};

}  // namespace

class RefusedDisplayLine : public testing::TestWithParam<LineCase> {};

TEST_P(RefusedDisplayLine, TheDisplaysRefusalIsTheCause)
{
    const LineCase& row = GetParam();
    const QList<StartupLogLine> logged = {{"qt.qpa.xcb", QString::fromUtf8(row.logged)}};
    bool told = !row.toldWritten;
    const QString line = startupFailureLine(QStringLiteral("no platform plugin"), logged, row.written, told);
    EXPECT_EQ(line.toStdString(), std::string(row.line));
    EXPECT_EQ(told, row.toldWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedDisplayLine,
    testing::Values(
        LineCase{"no_server", "could not connect to display :99", "",
                 "tremalux: cannot open the display; set DISPLAY to a running X server\n", false},
        LineCase{"no_authority", "could not connect to display :5",
                 "Authorization required, but no authorization protocol specified\n\n",
                 "tremalux: cannot open the display: Authorization required, but no authorization protocol "
                 "specified\n",
                 true},
        LineCase{"several_lines_and_controls", "could not connect to display :5",
                 "  first\n\nsecond \x1b[2J\t\n",
                 "tremalux: cannot open the display: first; second \\x1b[2J\n", true},
        LineCase{"another_failure_keeps_its_own_words", "Could not load the Qt platform plugin \"xcb\"",
                 "Gtk-WARNING: something\n",
                 "tremalux: cannot start: Could not load the Qt platform plugin \"xcb\"\n", false}),
    [](const auto& row) { return std::string(row.param.name); });
