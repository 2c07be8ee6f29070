// The ticket-format checker for the shell tests, so that they read a ticket exactly as the C++
// suites do (TicketFormat.h):
//
//   tremalux-ticket-check COUNT MAXIMUM ordered|any TEXT
//
// Prints nothing and ends with 0 when TEXT is a well-formed ticket of COUNT distinct numbers from
// 1 to MAXIMUM (ascending when "ordered"); prints what is wrong with it and ends with 1 otherwise;
// ends with 2, with its usage, on arguments it cannot read.
#include "tests/support/TicketFormat.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

bool readNumber(std::string_view text, int& number)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end;
}

}  // namespace

int main(int argc, char** argv)
{
    TicketRules rules{};
    const std::string_view order = argc == 5 ? argv[3] : "";
    if (argc != 5 || !readNumber(argv[1], rules.count) || !readNumber(argv[2], rules.maximum)
        || (order != "ordered" && order != "any" && order != "unordered")) {
        std::fputs("usage: tremalux-ticket-check COUNT MAXIMUM ordered|any TEXT\n", stderr);
        return 2;
    }
    rules.ordered = order == "ordered";
    const std::string problem = ticketProblem(argv[4], rules);
    if (problem.empty())
        return 0;
    std::printf("%s: '%s'\n", problem.c_str(), argv[4]);
    return 1;
}
