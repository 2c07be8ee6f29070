// QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS as the start-up meets them: a number Qt cannot paint
// at is dropped for the program with one line, and the programs the window starts still get it; a
// usable factor, or a text that is no number (which Qt passes over by itself), stays as it is and
// is not mentioned. A scale that makes the window larger than the screen is bounded to the screen.
#include "session/ScaleFactor.h"
#include "session/ScreenProbe.h"
#include "session/Startup.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QSize>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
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

TEST_P(ScaleFactorUsable, OnlyFiniteFactorsFromOneHalfTo32767)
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

TEST_P(ScaleFactorDrop, UnusableNumbersAreDroppedWithOneLine)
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

namespace {

struct ScreenFactorsCase {
    const char* name;
    const char* value;
    QList<double> factors;
};

}  // namespace

class ScreenScaleFactors : public testing::TestWithParam<ScreenFactorsCase> {};

TEST_P(ScreenScaleFactors, ReadAsQtReadsThem)
{
    EXPECT_EQ(screenScaleFactors(GetParam().value), GetParam().factors) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ScreenScaleFactors,
    testing::Values(ScreenFactorsCase{"one", "0.4", {0.4}},
                    ScreenFactorsCase{"in_screen_order", "1;2.5", {1, 2.5}},
                    ScreenFactorsCase{"by_name", "DP-1=0.4;HDMI-1=2", {0.4, 2}},
                    ScreenFactorsCase{"a_name_holding_an_equals_sign", "a=b=3", {3}},
                    ScreenFactorsCase{"zero_negative_and_no_number_are_passed_over", "0;-1;big;x=", {}},
                    ScreenFactorsCase{"empty", "", {}}),
    [](const auto& row) { return std::string(row.param.name); });

namespace {

struct ScreenDropCase {
    const char* name;
    const char* scale;  // QT_SCALE_FACTOR, or none
    const char* screens;  // QT_SCREEN_SCALE_FACTORS
    bool dropped;
    const char* line;  // what standard error must match (the whole of it)
};

int startWithScreens(const ScreenDropCase& row)
{
    if (row.scale)
        setenv("QT_SCALE_FACTOR", row.scale, 1);
    else
        unsetenv("QT_SCALE_FACTOR");
    setenv("QT_SCREEN_SCALE_FACTORS", row.screens, 1);
    beginProcess();
    dropUnusableScaleFactor();
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS") == row.dropped)
        return 1;
    // The programs the window starts get what the program was started with.
    if (startupEnvironment().value(QStringLiteral("QT_SCREEN_SCALE_FACTORS"))
        != QString::fromLatin1(row.screens))
        return 2;
    return 0;
}

}  // namespace

class ScreenScaleFactorsDrop : public testing::TestWithParam<ScreenDropCase> {};

TEST_P(ScreenScaleFactorsDrop, AFactorThatMakesAnUnusableScaleDropsTheVariableWithOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(startWithScreens(GetParam())), testing::ExitedWithCode(0), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    StartedWith, ScreenScaleFactorsDrop,
    testing::Values(
        ScreenDropCase{"below_one_half", nullptr, "0.4", true,
                       "^tremalux: QT_SCREEN_SCALE_FACTORS=0\\.4 cannot be used; starting without it\n$"},
        ScreenDropCase{"usable_alone_but_not_times_the_scale_factor", "0.6", "0.6", true,
                       "^tremalux: QT_SCREEN_SCALE_FACTORS=0\\.6 cannot be used; starting without it\n$"},
        ScreenDropCase{"huge", nullptr, "1e9", true,
                       "^tremalux: QT_SCREEN_SCALE_FACTORS=1e9 cannot be used; starting without it\n$"},
        ScreenDropCase{
            "one_screen_of_two", nullptr, "DP-1=2;HDMI-1=0.1", true,
            "^tremalux: QT_SCREEN_SCALE_FACTORS=DP-1=2;HDMI-1=0\\.1 cannot be used; starting without it\n$"},
        ScreenDropCase{"after_an_unusable_scale_factor_is_dropped", "0", "0.6", false,
                       "^tremalux: QT_SCALE_FACTOR=0 cannot be used; starting at scale 1\n$"},
        ScreenDropCase{
            "control_characters_are_shown_escaped", nullptr, "\x1b[31m=0.1", true,
            "^tremalux: QT_SCREEN_SCALE_FACTORS=\\\\x1b\\[31m=0\\.1 cannot be used; starting without it\n$"},
        ScreenDropCase{"two_is_kept", nullptr, "2", false, "^$"},
        ScreenDropCase{"one_half_times_one_is_kept", "0.5", "1", false, "^$"},
        ScreenDropCase{"what_qt_passes_over_is_left_to_qt", nullptr, "0;-1;big", false, "^$"}),
    [](const auto& row) { return std::string(row.param.name); });

namespace {

struct FitCase {
    const char* name;
    double scale;
    QSize screen;
    std::optional<double> fitting;
};

}  // namespace

class FittingScale : public testing::TestWithParam<FitCase> {};

TEST_P(FittingScale, AWindowLargerThanTheScreenIsBoundedToItsSize)
{
    const FitCase& row = GetParam();
    const std::optional<double> fitting = fittingScale(QSize(522, 241), row.scale, row.screen);
    ASSERT_EQ(fitting.has_value(), row.fitting.has_value());
    if (fitting) {
        EXPECT_DOUBLE_EQ(*fitting, *row.fitting);
        // At the bounded scale the window is as wide or as tall as the screen, and fits.
        EXPECT_LE(std::lround(522 * *fitting), row.screen.width());
        EXPECT_LE(std::lround(241 * *fitting), row.screen.height());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, FittingScale,
    testing::Values(FitCase{"fits_at_two", 2, {1280, 1024}, std::nullopt},
                    FitCase{"just_fits", 1280.0 / 522, {1280, 1024}, std::nullopt},
                    FitCase{"three_is_too_wide", 3, {1280, 1024}, 1280.0 / 522},
                    FitCase{"sixty_two", 62, {1280, 1024}, 1280.0 / 522},
                    FitCase{"too_tall_on_a_wide_screen", 5, {3840, 600}, 600.0 / 241},
                    FitCase{"a_screen_smaller_than_the_window_at_scale_1", 2, {400, 200}, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

namespace {

// Runs in the child: the paint probe's answer on the offscreen platform's screen at the scale
// QT_SCALE_FACTOR gives, set here past the start-up's check.
[[noreturn]] void probeAtScale(const char* scale)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_SCALE_FACTOR", scale, 1);
    int argc = 1;
    char name[] = "tremalux";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    // Between marks, apart from what Qt itself may say on the way.
    std::fprintf(stderr, "[%s]\n", qPrintable(screenPaintProblem(QGuiApplication::primaryScreen())));
    _exit(0);
}

}  // namespace

TEST(ScreenPaintProblem, NamesTheScaleWhereTheScaleIsTheCause)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(probeAtScale("0.01"), testing::ExitedWithCode(0),
                "\\[Qt cannot paint on this screen at scale 0\\.01\\]");
    EXPECT_EXIT(probeAtScale("1"), testing::ExitedWithCode(0), "\\[\\]");
}
