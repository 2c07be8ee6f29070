// QT_SCALE_FACTOR as the start-up meets it: a number Qt cannot paint at is dropped for the program
// with one line, and the programs the window starts still get it; a usable factor, or a text that
// is no number (which Qt passes over by itself), stays as it is and is not mentioned.
#include "session/ScaleFactor.h"
#include "session/Startup.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

struct FactorCase {
    const char* name;
    double factor;
    bool usable;
};

}  // namespace

class ScaleFactorUsable : public testing::TestWithParam<FactorCase> {};

TEST_P(ScaleFactorUsable, onlyFiniteFactorsFromOneHalfTo32767)
{
    EXPECT_EQ(scaleFactorUsable(GetParam().factor), GetParam().usable) << GetParam().factor;
}

INSTANTIATE_TEST_SUITE_P(
    Factors, ScaleFactorUsable,
    testing::Values(FactorCase{"zero", 0, false}, FactorCase{"a_hundredth", 0.01, false},
                    FactorCase{"just_below_one_half", 0.49, false}, FactorCase{"one_half", 0.5, true},
                    FactorCase{"one", 1, true}, FactorCase{"two", 2, true},
                    FactorCase{"largest", 32767, true}, FactorCase{"above_the_largest", 32768, false},
                    FactorCase{"minus_one", -1, false},
                    FactorCase{"nan", std::numeric_limits<double>::quiet_NaN(), false},
                    FactorCase{"infinity", std::numeric_limits<double>::infinity(), false},
                    FactorCase{"huge", 1e308, false}),
    [](const auto& row) { return std::string(row.param.name); });

namespace {

struct DropCase {
    const char* name;
    const char* value;  // QT_SCALE_FACTOR as the program is started with it
    bool dropped;
    const char* line;  // what standard error must match (the whole of it)
};

// Runs in the child: 0 when the program's own environment and the kept one are as they must be.
int startWith(const DropCase& row)
{
    setenv("QT_SCALE_FACTOR", row.value, 1);
    beginProcess();
    dropUnusableScaleFactor();
    const bool kept = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    if (kept == row.dropped)
        return 1;
    if (kept && qgetenv("QT_SCALE_FACTOR") != row.value)
        return 2;
    // The programs the window starts get what the program was started with.
    if (startupEnvironment().value(QStringLiteral("QT_SCALE_FACTOR")) != QString::fromLatin1(row.value))
        return 3;
    return 0;
}

}  // namespace

class ScaleFactorDrop : public testing::TestWithParam<DropCase> {};

TEST_P(ScaleFactorDrop, unusableNumbersAreDroppedWithOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(startWith(GetParam())), testing::ExitedWithCode(0), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    StartedWith, ScaleFactorDrop,
    testing::Values(
        DropCase{"zero", "0", true, "^tremalux: QT_SCALE_FACTOR=0 cannot be used; starting at scale 1\n$"},
        DropCase{"a_hundredth", "0.01", true,
                 "^tremalux: QT_SCALE_FACTOR=0\\.01 cannot be used; starting at scale 1\n$"},
        DropCase{"nan", "nan", true, "^tremalux: QT_SCALE_FACTOR=nan cannot be used; starting at scale 1\n$"},
        DropCase{"infinity", "inf", true,
                 "^tremalux: QT_SCALE_FACTOR=inf cannot be used; starting at scale 1\n$"},
        DropCase{"blanks_around_a_number_are_not_shown", " 0\n", true,
                 "^tremalux: QT_SCALE_FACTOR=0 cannot be used; starting at scale 1\n$"},
        DropCase{"two_is_kept", "2", false, "^$"}, DropCase{"one_half_is_kept", "0.5", false, "^$"},
        DropCase{"no_number_is_left_to_qt", "large", false, "^$"}),
    [](const auto& row) { return std::string(row.param.name); });
