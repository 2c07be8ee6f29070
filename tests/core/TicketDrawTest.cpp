#include "tests/support/FixedClock.h"
#include "core/Ticket.h"
#include "tests/support/TicketFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<int> oneToN(int n)
{
    std::vector<int> all(std::max(n, 0));
    std::iota(all.begin(), all.end(), 1);
    return all;
}

// Checks the ticket's form and that its numbers are distinct, from 1 to maximum, and as many
// as asked for; returns the numbers in the order drawn.
std::vector<int> checkedNumbers(const std::string& ticket, int maximum, int expectedCount)
{
    EXPECT_EQ(ticketProblem(ticket, {maximum, expectedCount}), "") << '|' << ticket << '|';
    return parseTicket(ticket).numbers;
}

}  // namespace

class DrawTicketTest : public ::testing::Test {
protected:
    FixedClock clock;
};

struct Size {
    int maximum;
    int count;
};

void PrintTo(const Size& s, std::ostream* os)
{
    *os << "maximum " << s.maximum << ", count " << s.count;
}

class DrawTicketSizes : public DrawTicketTest, public ::testing::WithParamInterface<Size> {};

TEST_P(DrawTicketSizes, GivesDistinctTwoCharacterFieldsFromOneToMaximum)
{
    const auto [maximum, count] = GetParam();
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        clock.set(seed * 288'007u % 86'400'000u);
        checkedNumbers(DrawTicket(maximum, count), maximum, count);
        if (HasFailure())
            FAIL() << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(WithinTheLimits, DrawTicketSizes,
                         ::testing::Values(Size{49, 6}, Size{99, 99}, Size{99, 6}, Size{10, 3}, Size{9, 9},
                                           Size{12, 10}, Size{3, 3}, Size{99, 1}),
                         [](const auto& row) {
                             return "maximum" + std::to_string(row.param.maximum) + "_count"
                                    + std::to_string(row.param.count);
                         });

TEST_F(DrawTicketTest, WritesOneDigitNumbersWithABlankAndTwoDigitNumbersWithout)
{
    clock.set(777);
    // All ten numbers, so both forms are there; ordered, the text is fixed.
    EXPECT_EQ(SortTicket(DrawTicket(10, 10), 10), " 1- 2- 3- 4- 5- 6- 7- 8- 9-10");
}

TEST_F(DrawTicketTest, CanDrawEveryNumberFromOneToMaximum)
{
    for (int maximum : {3, 10, 49, 99}) {
        std::set<int> seen;
        for (std::uint32_t seed = 0; seed < 20'000 && int(seen.size()) < maximum; ++seed) {
            clock.set(seed);
            const std::string ticket = DrawTicket(maximum, 1);
            ASSERT_EQ(ticket.size(), 2u);
            ASSERT_EQ(ticket.find('-'), std::string::npos) << "one field has no \"-\"";
            seen.insert(parseTicket(ticket).numbers.at(0));
        }
        const std::vector<int> expected = oneToN(maximum);
        EXPECT_EQ(std::vector<int>(seen.begin(), seen.end()), expected) << "maximum " << maximum;
    }
}

TEST_F(DrawTicketTest, CountEqualToMaximumGivesEveryNumberOnce)
{
    for (int maximum : {1, 2, 3, 10, 49, 99}) {
        for (std::uint32_t seed = 0; seed < 20; ++seed) {
            clock.set(seed * 1'000'003u);
            std::vector<int> numbers = checkedNumbers(DrawTicket(maximum, maximum), maximum, maximum);
            std::sort(numbers.begin(), numbers.end());
            EXPECT_EQ(numbers, oneToN(maximum)) << "maximum " << maximum << ", seed " << seed;
        }
    }
}

TEST_F(DrawTicketTest, MaximumThreeCountThreeGivesEachOfTheSixOrders)
{
    std::set<std::string> orders;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        clock.set(seed);
        orders.insert(DrawTicket(3, 3));
    }
    const std::set<std::string> expected = {" 1- 2- 3", " 1- 3- 2", " 2- 1- 3",
                                            " 2- 3- 1", " 3- 1- 2", " 3- 2- 1"};
    EXPECT_EQ(orders, expected);
}

TEST_F(DrawTicketTest, CountZeroOrLessGivesTheEmptyText)
{
    for (int count : {0, -1, -99, std::numeric_limits<int>::min()})
        EXPECT_EQ(DrawTicket(49, count), "") << "count " << count;
}

TEST_F(DrawTicketTest, TicketHoldingTwentyOneStillAcceptsOneAndTwo)
{
    // A bare search for the digits would find "1" and "2" inside "21"; the framed search
    // refuses only 21 itself. Look for seeds that draw 21 first and then 1 or 2.
    bool oneFollows = false, twoFollows = false;
    for (std::uint32_t seed = 0; seed < 200'000 && !(oneFollows && twoFollows); ++seed) {
        clock.set(seed);
        const std::string ticket = DrawTicket(49, 2);
        oneFollows |= ticket == "21- 1";
        twoFollows |= ticket == "21- 2";
        ASSERT_NE(ticket, "21-21");
    }
    EXPECT_TRUE(oneFollows);
    EXPECT_TRUE(twoFollows);
}

TEST_F(DrawTicketTest, SameClockReadingGivesTheSameTicketAndALongerCountExtendsIt)
{
    for (std::uint32_t reading : {0u, 1u, 43'200'000u, 86'399'999u}) {
        clock.set(reading);
        for (int maximum : {6, 49, 99}) {
            const std::string shorter = DrawTicket(maximum, 5);
            DrawTicket(maximum, 3);  // an earlier draw leaves nothing behind
            EXPECT_EQ(DrawTicket(maximum, 5), shorter);
            const std::string longer = DrawTicket(maximum, maximum);
            EXPECT_TRUE(longer.starts_with(shorter + "-"))
                << '|' << shorter << "| is not the start of |" << longer << '|';
        }
    }
}

TEST_F(DrawTicketTest, GivesTheSameTicketForAReadingOnEveryPlatform)
{
    // Pinned: the generator and the draw are written out, so no library choice may change them.
    clock.set(0);
    EXPECT_EQ(DrawTicket(49, 6), " 2-36-12-31- 6-48");
    clock.set(86'399'999);
    const std::string last = DrawTicket(49, 6);
    clock.set(0);
    EXPECT_NE(DrawTicket(49, 6), last);
}

TEST_F(DrawTicketTest, DifferentClockReadingsGiveDifferentTickets)
{
    std::set<std::string> tickets;
    for (std::uint32_t reading = 5000; reading < 5100; ++reading) {
        clock.set(reading);
        tickets.insert(DrawTicket(49, 6));
    }
    // 100 tickets out of about ten billion orders: a repeat would mean the seed is ignored.
    EXPECT_EQ(tickets.size(), 100u);
}

// What happens when the window asks for more numbers than exist, or for a maximum of 0 to
// 9 after the Delete key, or anything else a caller may pass.
struct OutOfLimits {
    const char* name;
    int maximum;
    int count;
    int expectedCount;
};

void PrintTo(const OutOfLimits& c, std::ostream* os)
{
    *os << c.name << " (maximum " << c.maximum << ", count " << c.count << ")";
}

class DrawTicketOutOfLimits : public DrawTicketTest, public ::testing::WithParamInterface<OutOfLimits> {};

TEST_P(DrawTicketOutOfLimits, EndsWithTheNumbersThatCanExist)
{
    const auto& c = GetParam();
    for (std::uint32_t seed : {0u, 99u, 86'399'999u}) {
        clock.set(seed);
        std::vector<int> numbers =
            checkedNumbers(DrawTicket(c.maximum, c.count), std::min(c.maximum, 99), c.expectedCount);
        if (c.count >= c.maximum && c.expectedCount > 0) {
            std::sort(numbers.begin(), numbers.end());
            EXPECT_EQ(numbers, oneToN(c.expectedCount));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mended, DrawTicketOutOfLimits,
    ::testing::Values(OutOfLimits{"six_up_to_three", 3, 6, 3},
                      OutOfLimits{"ninety_nine_up_to_three", 3, 99, 3},
                      OutOfLimits{"nine_up_to_one_after_delete", 1, 9, 1},
                      OutOfLimits{"maximum_zero", 0, 9, 0}, OutOfLimits{"maximum_negative", -5, 6, 0},
                      OutOfLimits{"maximum_and_count_zero", 0, 0, 0},
                      OutOfLimits{"maximum_above_ninety_nine", 150, 6, 6},
                      OutOfLimits{"all_of_a_maximum_above_ninety_nine", 150, 150, 99},
                      OutOfLimits{"huge_maximum_and_count", std::numeric_limits<int>::max(),
                                  std::numeric_limits<int>::max(), 99},
                      OutOfLimits{"lowest_maximum", std::numeric_limits<int>::min(), 6, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DrawTicketTest, EveryPairFromMinusFiveTo150Ends)
{
    clock.set(31'415'926);
    for (int maximum = -5; maximum <= 150; ++maximum) {
        for (int count = -5; count <= 150; ++count) {
            const int effectiveMaximum = std::min(maximum, 99);
            const int expected = std::max(0, std::min(count, effectiveMaximum));
            std::vector<int> numbers =
                checkedNumbers(DrawTicket(maximum, count), std::max(effectiveMaximum, 0), expected);
            if (count >= effectiveMaximum && expected > 0) {
                std::sort(numbers.begin(), numbers.end());
                EXPECT_EQ(numbers, oneToN(effectiveMaximum));
            }
            if (HasFailure())
                FAIL() << "maximum " << maximum << ", count " << count;
        }
    }
}
