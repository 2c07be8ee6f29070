// libFuzzer target for DrawTicket and SortTicket over any maximum, count, clock reading and
// ticket text. Each input must end (libFuzzer's timeout catches a draw that never does), stay
// inside its text (AddressSanitizer, and the library's checked element access) and keep the
// ticket's form; a broken rule aborts, which libFuzzer reports as a finding.
//
// Input layout: 4 bytes maximum, 4 bytes count, 4 bytes clock reading (little-endian, as
// signed 32-bit values), the rest is the text handed to SortTicket.

#include "tests/support/FixedClock.h"
#include "core/Ticket.h"
#include "tests/support/TicketFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void broken(const char* rule, const std::string& text)
{
    std::fprintf(stderr, "broken rule: %s in |%s|\n", rule, text.c_str());
    std::abort();
}

std::int32_t takeInt(const std::uint8_t*& data, std::size_t& size)
{
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
        value |= std::uint32_t(size > 0 ? *data : 0) << (8 * k);
        if (size > 0) {
            ++data;
            --size;
        }
    }
    std::int32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

// A drawn ticket: the numbers that can exist of those asked for, in the ticket format, distinct
// and from 1 to the maximum.
void checkDrawn(const std::string& ticket, int maximum, int count)
{
    const int effectiveMaximum = std::min(maximum, 99);
    const int expected = std::max(0, std::min(count, effectiveMaximum));
    const std::string problem = ticketProblem(ticket, {effectiveMaximum, expected});
    if (!problem.empty())
        broken(problem.c_str(), ticket);
}

// Any text: same length, same characters outside the first whole fields, the same fields in
// some order; and ascending when all of those fields are well-formed numbers.
void checkSorted(const std::string& input, const std::string& sorted, int count)
{
    if (sorted.size() != input.size())
        broken("sorted length", sorted);
    const std::size_t wholeFields = (input.size() + 1) / 3;
    const std::size_t fields = count < 2 ? 0 : std::min<std::size_t>(count, wholeFields);
    std::vector<std::string> before, after;
    for (std::size_t k = 0; k < input.size(); ++k) {
        const bool inField = k / 3 < fields && k % 3 != 2;
        if (!inField && sorted[k] != input[k])
            broken("character outside the fields moved", sorted);
    }
    bool allNumbers = true;
    int previous = 0;
    bool ascending = true;
    for (std::size_t i = 0; i < fields; ++i) {
        before.push_back(input.substr(3 * i, 2));
        after.push_back(sorted.substr(3 * i, 2));
        const int number = fieldNumber(std::string_view(sorted).substr(3 * i, 2));
        allNumbers &= number >= 1;
        ascending &= number >= previous;
        previous = number;
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (before != after)
        broken("fields changed", sorted);
    if (allNumbers && !ascending)
        broken("not ascending", sorted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FixedClock clock;

    const int maximum = takeInt(data, size);
    const int count = takeInt(data, size);
    clock.set(std::uint32_t(takeInt(data, size)));

    // The draw only ever sees window-sized numbers in practice, but must survive any pair.
    const std::string drawn = DrawTicket(maximum, count);
    checkDrawn(drawn, maximum, count);
    checkSorted(drawn, SortTicket(drawn, count), count);

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string before = text;
    const std::string sorted = SortTicket(text, count);
    if (text != before)
        broken("caller's text changed", text);
    checkSorted(text, sorted, count);
    return 0;
}
