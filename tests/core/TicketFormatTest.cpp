// The ticket format that every suite checks the program's tickets against: it
// must refuse each way a ticket can be wrong, or every test built on it would
// pass whatever the program wrote.
#include "tests/support/TicketFormat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

struct FormatCase {
    const char* name;
    std::string text;
    TicketRules rules;
    bool kept;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name << ": " << ::testing::PrintToString(c.text) << ", maximum " << c.rules.maximum << ", count "
        << c.rules.count << (c.rules.ordered ? ", ordered" : "");
}

class TicketFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TicketFormatCases, KeepsOrBreaksTheRules)
{
    const FormatCase& c = GetParam();
    const std::string problem = ticketProblem(c.text, c.rules);
    if (c.kept)
        EXPECT_EQ(problem, "") << '|' << c.text << '|';
    else
        EXPECT_NE(problem, "") << '|' << c.text << '|';
}

INSTANTIATE_TEST_SUITE_P(Tickets, TicketFormatCases,
                         ::testing::Values(FormatCase{"ordered_ticket", " 1- 9-10-99", {99, 4, true}, true},
                                           FormatCase{"unordered_ticket", "45- 3-17", {49, 3}, true},
                                           FormatCase{"no_numbers_is_the_empty_text", "", {49, 0}, true},
                                           FormatCase{"text_where_no_numbers_are_due", " 1", {49, 0}, false},
                                           FormatCase{"one_field_short", " 1- 2", {49, 3}, false},
                                           FormatCase{"half_a_field", " 1- 2-3", {49, 3}, false},
                                           FormatCase{"other_separator", " 1+ 2", {49, 2}, false},
                                           FormatCase{"blank_zero", " 0- 5", {49, 2}, false},
                                           FormatCase{"leading_zero", "07- 5", {49, 2}, false},
                                           FormatCase{"blank_after_the_digit", "7 - 5", {49, 2}, false},
                                           FormatCase{"letter", " a- 5", {49, 2}, false},
                                           FormatCase{"number_twice", " 5- 5", {49, 2}, false},
                                           FormatCase{"above_the_maximum", "50- 1", {49, 2}, false},
                                           FormatCase{"out_of_order", " 9- 3", {49, 2, true}, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ParseTicket, GivesTheNumbersInTheOrderWrittenOrNoneForABrokenText)
{
    EXPECT_EQ(parseTicket(" 9-45- 5").numbers, (std::vector<int>{9, 45, 5}));
    EXPECT_EQ(parseTicket(" 9-45- 5").problem, "");
    EXPECT_TRUE(parseTicket("").numbers.empty());
    EXPECT_EQ(parseTicket("").problem, "");
    for (const char* broken : {" 9-45-05", " 9+45- 5", " 9-45- 5-"}) {
        const ParsedTicket parsed = parseTicket(broken);
        EXPECT_TRUE(parsed.numbers.empty()) << '|' << broken << '|';
        EXPECT_NE(parsed.problem, "") << '|' << broken << '|';
    }
}
