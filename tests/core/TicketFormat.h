#pragma once
// Reads a ticket text back into its numbers while checking its form: two-character fields
// (a blank before a number below 10, no leading zero) joined by "-". Returns no value when
// the text is not a well-formed ticket, and says why.

#include <optional>
#include <string>
#include <vector>

struct ParsedTicket {
    std::vector<int> numbers;
    std::string problem;  // empty when the text is a well-formed ticket
};

inline ParsedTicket parseTicket(const std::string& text)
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
            return parsed;
        }
        const char tens = text[at], ones = text[at + 1];
        const bool digitOnes = ones >= '0' && ones <= '9';
        const bool blankTens = tens == ' ';
        const bool digitTens = tens >= '1' && tens <= '9';
        if (!digitOnes || !(blankTens || digitTens)) {
            parsed.problem = "field \"" + text.substr(at, 2) + "\" is not a two-character number";
            return parsed;
        }
        parsed.numbers.push_back((digitTens ? (tens - '0') * 10 : 0) + (ones - '0'));
    }
    return parsed;
}
