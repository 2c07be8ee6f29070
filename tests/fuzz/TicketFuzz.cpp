// libFuzzer target for DrawTicket and SortTicket over any maximum, count, clock reading and
// ticket text. Each input must end (libFuzzer's timeout catches a draw that never does), stay
// inside its text (AddressSanitizer, and the library's checked element access) and keep the
// ticket's form; a broken rule aborts, which libFuzzer reports as a finding.
//
// Input layout: 4 bytes maximum, 4 bytes count, 4 bytes clock reading (little-endian, as
// signed 32-bit values), the rest is the text handed to SortTicket.

#include "RandomSource.h"
#include "Ticket.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::uint32_t clockReading = 0;
std::uint32_t fuzzedClock()
{
    return clockReading;
}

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

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A well-formed field: " 1" to " 9" or "10" to "99".
int fieldNumber(const std::string& text, std::size_t at)
{
    const char tens = text[at], ones = text[at + 1];
    if (!isDigit(ones))
        return -1;
    if (tens == ' ')
        return ones == '0' ? -1 : ones - '0';
    if (tens >= '1' && tens <= '9')
        return (tens - '0') * 10 + (ones - '0');
    return -1;
}

// A drawn ticket: expected fields, every one well-formed, distinct and from 1 to maximum.
void checkDrawn(const std::string& ticket, int maximum, int count)
{
    const int effectiveMaximum = std::min(maximum, 99);
    const int expected = std::max(0, std::min(count, effectiveMaximum));
    if (ticket.size() != (expected > 0 ? 3u * expected - 1 : 0u))
        broken("drawn length", ticket);
    bool seen[100] = {};
    for (int i = 0; i < expected; ++i) {
        const std::size_t at = 3u * i;
        if (i > 0 && ticket[at - 1] != '-')
            broken("separator of a drawn ticket", ticket);
        const int number = fieldNumber(ticket, at);
        if (number < 1 || number > effectiveMaximum)
            broken("field of a drawn ticket", ticket);
        if (seen[number])
            broken("repeated number", ticket);
        seen[number] = true;
    }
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
        const int number = fieldNumber(sorted, 3 * i);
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
    static const bool clockSet = (setSeedClock(&fuzzedClock), true);
    (void)clockSet;

    const int maximum = takeInt(data, size);
    const int count = takeInt(data, size);
    clockReading = std::uint32_t(takeInt(data, size));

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
