#include "tests/support/TicketFormat.h"

#include <set>

int fieldNumber(std::string_view field)
{
    if (field.size() != 2)
        return -1;
    const char tens = field[0], ones = field[1];
    if (ones < '0' || ones > '9')
        return -1;
    if (tens == ' ')
        return ones == '0' ? -1 : ones - '0';
    if (tens >= '1' && tens <= '9')
        return (tens - '0') * 10 + (ones - '0');
    return -1;
}

ParsedTicket parseTicket(std::string_view text)
{
    ParsedTicket parsed;
    if (text.empty())
        return parsed;
    if ((text.size() + 1) % 3 != 0) {
        parsed.problem = "length " + std::to_string(text.size()) + " is not 3 x count - 1";
        return parsed;
    }
    for (std::size_t at = 0; at < text.size(); at += 3) {
        if (at > 0 && text[at - 1] != '-') {
            parsed.problem = "no \"-\" at offset " + std::to_string(at - 1);
            break;
        }
        const int number = fieldNumber(text.substr(at, 2));
        if (number < 0) {
            parsed.problem =
                "field \"" + std::string(text.substr(at, 2)) + "\" is not a two-character number";
            break;
        }
        parsed.numbers.push_back(number);
    }
    if (!parsed.problem.empty())
        parsed.numbers.clear();
    return parsed;
}

std::string ticketProblem(std::string_view text, const TicketRules& rules)
{
    const std::size_t expectedLength = rules.count > 0 ? 3 * std::size_t(rules.count) - 1 : 0;
    if (text.size() != expectedLength)
        return "length " + std::to_string(text.size()) + ", expected " + std::to_string(expectedLength);
    const ParsedTicket parsed = parseTicket(text);
    if (!parsed.problem.empty())
        return parsed.problem;
    std::set<int> seen;
    int previous = 0;
    for (int number : parsed.numbers) {
        if (number > rules.maximum)
            return std::to_string(number) + " is outside 1.." + std::to_string(rules.maximum);
        if (!seen.insert(number).second)
            return std::to_string(number) + " occurs twice";
        if (rules.ordered && number < previous)
            return std::to_string(number) + " after " + std::to_string(previous) + " in an ordered ticket";
        previous = number;
    }
    return {};
}
