#include "tests/support/FixedClock.h"
#include "core/Ticket.h"
#include "tests/support/TicketFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>

struct SortCase {
    const char* name;
    std::string ticket;
    int count;
    std::string expected;
};

void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << c.name << ": " << ::testing::PrintToString(c.ticket) << ", count " << c.count;
}

class SortTicketCases : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortTicketCases, GivesTheExpectedText)
{
    const SortCase& c = GetParam();
    const std::string input = c.ticket;
    EXPECT_EQ(SortTicket(input, c.count), c.expected);
    EXPECT_EQ(input, c.ticket) << "the caller's text changed";
}

static std::string descendingToOne(int from)
{
    std::string text;
    for (int n = from; n >= 1; --n) {
        if (!text.empty())
            text += '-';
        text += (n < 10 ? " " : "") + std::to_string(n);
    }
    return text;
}

static std::string ascendingFromOne(int to)
{
    std::string text;
    for (int n = 1; n <= to; ++n) {
        if (!text.empty())
            text += '-';
        text += (n < 10 ? " " : "") + std::to_string(n);
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Tickets, SortTicketCases,
    ::testing::Values(SortCase{"four_fields", " 9-45- 5-17", 4, " 5- 9-17-45"},
                      SortCase{"ascending_stays", " 1- 2-30-99", 4, " 1- 2-30-99"},
                      SortCase{"one_digit_field_keeps_its_blank", "10- 7", 2, " 7-10"},
                      SortCase{"ninety_nine_descending", descendingToOne(99), 99, ascendingFromOne(99)},
                      SortCase{"count_one_changes_nothing", "45- 3", 1, "45- 3"},
                      SortCase{"count_zero_changes_nothing", "45- 3", 0, "45- 3"},
                      SortCase{"negative_count_changes_nothing", "45- 3", -7, "45- 3"},
                      SortCase{"only_the_first_count_fields_move", "45-17- 9- 3", 2, "17-45- 9- 3"},
                      SortCase{"three_of_four_fields", "45-17- 9- 3", 3, " 9-17-45- 3"},
                      SortCase{"equal_values_are_not_exchanged", "07- 7", 2, "07- 7"}),
    [](const auto& row) { return std::string(row.param.name); });

// Text that no draw produces: a count beyond the fields, broken fields. The length and every
// character outside the whole fields stay; only whole fields are exchanged.
INSTANTIATE_TEST_SUITE_P(
    Mended, SortTicketCases,
    ::testing::Values(SortCase{"count_beyond_the_fields", "45- 3", 6, " 3-45"},
                      SortCase{"largest_count", "45- 3-17", std::numeric_limits<int>::max(), " 3-17-45"},
                      SortCase{"trailing_half_field_stays", "45- 3-1", 3, " 3-45-1"},
                      SortCase{"empty_text", "", 5, ""}, SortCase{"single_character", "9", 4, "9"},
                      SortCase{"separator_of_a_missing_field_stays", "45- 3-", 3, " 3-45-"},
                      SortCase{"field_that_is_no_number_sorts_first", " 3-ab", 2, "ab- 3"},
                      SortCase{"trailing_blank_is_no_number", " 3-7 ", 2, "7 - 3"},
                      SortCase{"byte_above_127_is_not_a_blank",
                               "\xA0"
                               "5- 3",
                               2,
                               "\xA0"
                               "5- 3"},
                      SortCase{"other_characters_between_fields_stay", "45x 3y17", 3, " 3x17y45"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SortTicket, OrdersEveryDrawnTicketAndKeepsItsFieldsAndSeparators)
{
    FixedClock clock;
    for (int maximum : {3, 10, 49, 99}) {
        for (int count : {2, 3, 6, maximum}) {
            for (std::uint32_t seed = 0; seed < 50; ++seed) {
                clock.set(seed * 7919u);
                const std::string drawn = DrawTicket(maximum, count);
                const std::string sorted = SortTicket(drawn, count);
                const ParsedTicket before = parseTicket(drawn);
                const ParsedTicket after = parseTicket(sorted);
                ASSERT_EQ(after.problem, "") << '|' << sorted << '|';
                ASSERT_EQ(sorted.size(), drawn.size());
                EXPECT_TRUE(std::is_sorted(after.numbers.begin(), after.numbers.end()))
                    << '|' << sorted << '|';
                std::vector<int> expected = before.numbers;
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(after.numbers, expected) << '|' << drawn << "| -> |" << sorted << '|';
            }
        }
    }
}
