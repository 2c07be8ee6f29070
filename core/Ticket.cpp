#include "core/Ticket.h"

#include "core/RandomSource.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int largestNumber = 99;  // a field has room for two digits
constexpr char zeroSentinel[] = "- 0-";
constexpr std::size_t sentinelLength = sizeof zeroSentinel - 1;
constexpr std::size_t longestWorkingText = 3 * largestNumber + 1;

// A field holder: room for two characters, one field of the ticket. SortTicket only ever
// fills one from a whole field, so it always holds two.
struct FieldHolder {
    char text[2];
};

FieldHolder holdField(const std::string& text, std::size_t at)
{
    return FieldHolder{{text[at], text[at + 1]}};
}

// Deletes the two characters of the field at `at` and inserts the holder's two in their place.
// Deleting two characters and inserting two at the same offset leaves the length and every
// other character where they were, so the pair of steps is the holder written over the field:
// done so, without the shifting and overlap checks of std::string::replace, which a piece of
// the same length never needs.
void replacePiece(std::string& text, std::size_t at, const FieldHolder& holder)
{
    text[at] = holder.text[0];
    text[at + 1] = holder.text[1];
}

bool isBlank(char c)
{
    // Compared as unsigned: a byte of 128 or more is not a blank, though as a signed char
    // it is below 32.
    return static_cast<unsigned char>(c) <= 32;
}

int digitValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The value of a field: its leading blanks (any character of code 32 or below) skipped, the
// rest read as a decimal number. A field that does not read as one, which no drawn ticket
// holds, counts as -1 and so sorts ahead of every number.
int fieldValue(const FieldHolder& holder)
{
    const char first = holder.text[0], second = holder.text[1];
    if (isBlank(first))
        return isBlank(second) ? -1 : digitValue(second);
    const int tens = digitValue(first), ones = digitValue(second);
    return tens < 0 || ones < 0 ? -1 : tens * 10 + ones;
}

}  // namespace

std::string DrawTicket(int maximum, int count)
{
    RandomSource& random = processRandomSource();
    random.reseed(readSeedClock());

    // More numbers than exist between 1 and maximum could never be drawn: the loop would
    // refuse every value once all are in. Drawing them all is the closest honest ticket.
    maximum = std::min(maximum, largestNumber);
    int remaining = std::min(count, maximum);

    std::string working = "-";
    if (remaining <= 0)
        return {};
    working.reserve(3 * static_cast<std::size_t>(remaining) + 1);

    const auto range = static_cast<std::uint32_t>(maximum) + 1;  // 0 is drawn too, then refused
    // The haystack of each duplicate test: a temporary copy of the working text with the zero
    // sentinel behind it. It lives on the stack, so a test costs a copy of at most 300
    // characters and never an allocation.
    char haystack[longestWorkingText + sentinelLength];
    while (remaining > 0) {
        const std::uint32_t r = random.below(range);
        const char candidate[3] = {r < 10 ? ' ' : static_cast<char>('0' + r / 10),
                                   static_cast<char>('0' + r % 10), '-'};
        const std::size_t haystackLength = working.size() + sentinelLength;
        std::copy_n(zeroSentinel, sentinelLength, std::copy_n(working.data(), working.size(), haystack));
        // The needle is the field framed by "-" on both sides. A field holds no "-", so the
        // needle can only meet a whole framed field of the working text or the sentinel: a
        // value is refused exactly when it is already drawn, and 0 always.
        const char needle[4] = {'-', candidate[0], candidate[1], '-'};
        if (std::search(haystack, haystack + haystackLength, needle, needle + sizeof needle)
            != haystack + haystackLength)
            continue;
        working.append(candidate, sizeof candidate);
        --remaining;
    }

    // The ticket is the working text without its leading and trailing "-"; cut in place.
    working.pop_back();
    working.erase(0, 1);
    return working;
}

std::string SortTicket(std::string ticket, int count)
{
    // The ticket arrives as our own copy, the working copy; the caller's text stays as it was.
    // It is returned by name, so it moves out rather than being copied again.
    std::string& work = ticket;

    // Field i (from 1) stands at the 0-based offsets 3i - 3 and 3i - 2, so the text holds
    // (length + 1) / 3 whole fields. A larger count than that orders just those, so no read
    // or write leaves the text and a trailing half field or the separators never move.
    const std::size_t wholeFields = (work.size() + 1) / 3;
    const std::size_t fields = count < 2 ? 0 : std::min(static_cast<std::size_t>(count), wholeFields);
    if (fields < 2)
        return ticket;

    for (std::size_t i = 1; i <= fields - 1; ++i) {
        for (std::size_t j = i + 1; j <= fields; ++j) {
            // Both holders are read afresh, so an exchange earlier in this pass is seen.
            const FieldHolder a = holdField(work, 3 * i - 3);
            const FieldHolder b = holdField(work, 3 * j - 3);
            if (fieldValue(a) > fieldValue(b)) {
                // Field j gives way to holder A, then field i to holder B.
                replacePiece(work, 3 * j - 3, a);
                replacePiece(work, 3 * i - 3, b);
            }
        }
    }
    return ticket;
}
