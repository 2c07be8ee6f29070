#pragma once
// The ticket format as every suite reads it back: two-character fields joined by "-", a number
// below 10 written with one leading blank (" 7"), 10 to 99 as they are, never a leading zero or
// a " 0". The core's tests, the fuzzer and the window's tests all hold the program to this one
// reading of it. Plain C++, so the core's tests stay free of Qt.

#include <string>
#include <string_view>
#include <vector>

// The number a well-formed field (" 1" to " 9", "10" to "99") stands for; -1 for anything else.
int fieldNumber(std::string_view field);

struct ParsedTicket {
    std::vector<int> numbers;  // in the order written; empty unless the text is well formed
    std::string problem;  // empty when the text is a well-formed ticket
};

// Reads a ticket text back into its numbers while checking its form, and says what is wrong
// with it when it is not well formed. The empty text is the ticket of no numbers.
ParsedTicket parseTicket(std::string_view text);

// What a ticket must hold: `count` distinct numbers from 1 to `maximum`, ascending when ordered.
struct TicketRules {
    int maximum;
    int count;  // 0 or less: the empty text
    bool ordered = false;
};

// Empty when the text is a well-formed ticket that keeps the rules, else what is wrong with it.
std::string ticketProblem(std::string_view text, const TicketRules& rules);
