#include "core/RandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace std::chrono;

TEST(Pcg32, MatchesThePublishedReferenceSequence)
{
    // The first outputs of the PCG32 reference demo, seeded with state 42 and stream 54.
    Pcg32 engine;
    engine.seed(42u, 54u);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                                   0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t word : expected)
        EXPECT_EQ(engine.next(), word);
}

TEST(RandomSource, SameSeedAndRangesGiveTheSameValues)
{
    RandomSource first, second;
    for (std::uint32_t seed : {0u, 1u, 49'512'345u, 86'399'999u}) {
        first.reseed(seed);
        // Something drawn in between must not matter: the reseed starts afresh.
        second.reseed(seed ^ 0x5555u);
        second.below(1000);
        second.reseed(seed);
        for (std::uint32_t n : {50u, 50u, 100u, 2u, 0xFFFFFFFFu, 7u})
            EXPECT_EQ(first.below(n), second.below(n)) << "seed " << seed << ", range " << n;
    }
}

TEST(RandomSource, NeighbouringSeedsStartApart)
{
    // Presses of CHOOSE a few milliseconds apart give seeds that differ in the last bits;
    // their first draws must not follow each other.
    RandomSource source;
    std::vector<std::uint32_t> firsts;
    for (std::uint32_t seed = 1000; seed < 1064; ++seed) {
        source.reseed(seed);
        firsts.push_back(source());
    }
    int differingBits = 0;
    for (std::size_t k = 1; k < firsts.size(); ++k)
        differingBits += __builtin_popcount(firsts[k] ^ firsts[k - 1]);
    const double meanDiffering = double(differingBits) / double(firsts.size() - 1);
    EXPECT_GT(meanDiffering, 12.0);
    EXPECT_LT(meanDiffering, 20.0);
}

TEST(RandomSource, KeepsItsOutputForAGivenSeedOnEveryPlatform)
{
    // Pinned words: a change of compiler or library must not change the tickets of a seed.
    RandomSource source;
    source.reseed(0);
    const std::array<std::uint32_t, 4> fromZero = {0x0d2492cfu, 0xb8b96755u, 0x41484baeu, 0xa2eab56fu};
    for (std::uint32_t word : fromZero)
        EXPECT_EQ(source(), word);
    source.reseed(86'399'999u);
    const std::array<std::uint32_t, 4> fromLast = {0xf3dd617cu, 0x30a77b30u, 0x34a451d6u, 0xd797265bu};
    for (std::uint32_t word : fromLast)
        EXPECT_EQ(source(), word);
}

class UniformBelow : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(UniformBelow, AcceptsAWholeMultipleOfTheRange)
{
    const std::uint32_t n = GetParam();
    const std::uint64_t threshold = rejectionThreshold(n);
    EXPECT_LT(threshold, n);
    EXPECT_EQ(((std::uint64_t(1) << 32) - threshold) % n, 0u);
}

TEST_P(UniformBelow, StaysBelowTheRange)
{
    const std::uint32_t n = GetParam();
    RandomSource source;
    source.reseed(n);
    for (int k = 0; k < 2000; ++k)
        ASSERT_LT(source.below(n), n);
}

INSTANTIATE_TEST_SUITE_P(Ranges, UniformBelow,
                         ::testing::Values(1u, 2u, 3u, 7u, 50u, 100u, 0x80000001u, 0xC0000000u, 0xFFFFFFFFu),
                         [](const auto& row) { return std::to_string(row.param); });

TEST(RandomSource, RangeOfOneOrZeroAlwaysGivesZero)
{
    RandomSource source;
    source.reseed(7);
    for (int k = 0; k < 100; ++k) {
        EXPECT_EQ(source.below(1), 0u);
        EXPECT_EQ(source.below(0), 0u);
    }
}

TEST(RandomSource, DrawBelowCarriesNoReductionBias)
{
    // For a range of three quarters of 2^32, every value has one or two words behind it
    // unless the draw refuses the excess. "word % n" would give the lowest third of the
    // values half of the time, "word * n >> 32" the multiples of three; an exactly uniform
    // draw gives each a third of the time.
    constexpr std::uint32_t n = 0xC0000000u;
    RandomSource source;
    source.reseed(2024);
    constexpr int draws = 30'000;
    int lowThird = 0, multiplesOfThree = 0;
    for (int k = 0; k < draws; ++k) {
        const std::uint32_t r = source.below(n);
        lowThird += r < n / 3 ? 1 : 0;
        multiplesOfThree += r % 3 == 0 ? 1 : 0;
    }
    EXPECT_NEAR(double(lowThird) / draws, 1.0 / 3.0, 0.015);
    EXPECT_NEAR(double(multiplesOfThree) / draws, 1.0 / 3.0, 0.015);
}

struct TimeOfDayCase {
    const char* name;
    sys_time<milliseconds> when;
    std::uint32_t expected;
};

void PrintTo(const TimeOfDayCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.when.time_since_epoch().count() << " ms since 1970)";
}

class TimeOfDay : public ::testing::TestWithParam<TimeOfDayCase> {};

TEST_P(TimeOfDay, CountsMillisecondsSinceUtcMidnight)
{
    EXPECT_EQ(millisecondsSinceMidnight(GetParam().when), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, TimeOfDay,
    ::testing::Values(TimeOfDayCase{"midnight", sys_days{2024y / March / 5}, 0},
                      TimeOfDayCase{"afternoon", sys_days{2024y / March / 5} + 13h + 45min + 12s + 345ms,
                                    ((13 * 60 + 45) * 60 + 12) * 1000 + 345},
                      TimeOfDayCase{"same_time_another_year_leaves_out_the_date",
                                    sys_days{1999y / December / 31} + 13h + 45min + 12s + 345ms,
                                    ((13 * 60 + 45) * 60 + 12) * 1000 + 345},
                      TimeOfDayCase{"last_millisecond_of_the_day",
                                    sys_days{2024y / March / 5} + 23h + 59min + 59s + 999ms, 86'399'999},
                      TimeOfDayCase{"before_1970",
                                    sys_days{1969y / December / 31} + 23h + 59min + 59s + 999ms, 86'399'999}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SeedClock, ReadsTheSystemClockByDefault)
{
    const std::uint32_t before = utcMillisecondsSinceMidnight();
    const std::uint32_t reading = readSeedClock();
    const std::uint32_t after = utcMillisecondsSinceMidnight();
    EXPECT_LT(reading, 86'400'000u);
    if (before <= after) {  // no midnight in between
        EXPECT_TRUE(before <= reading && reading <= after) << before << " <= " << reading << " <= " << after;
    }
}

TEST(SeedClock, ReadsTheUtcTimeOfDayWhateverTheTimeZone)
{
    // The suite runs on Windows with a time zone half an hour off every whole-hour one, so a
    // reading of the local time would be far from this; the two clocks may differ by a tick of
    // the coarser one.
    constexpr std::int64_t day = 86'400'000, tolerance = 100;
    const std::int64_t utc = millisecondsSinceMidnight(system_clock::now());
    const std::int64_t reading = utcMillisecondsSinceMidnight();
    std::int64_t apart = (reading - utc) % day;
    if (apart < 0)
        apart += day;
    EXPECT_TRUE(apart <= tolerance || day - apart <= tolerance) << reading << " against UTC " << utc;
}

TEST(SeedClock, CanBeReplacedAndRestored)
{
    const SeedClock fixed = [] { return 1234u; };
    const SeedClock previous = setSeedClock(fixed);
    EXPECT_EQ(readSeedClock(), 1234u);
    EXPECT_EQ(setSeedClock(previous), fixed);
    setSeedClock(nullptr);  // nullptr means the system clock
    EXPECT_LT(readSeedClock(), 86'400'000u);
    setSeedClock(previous);
}
