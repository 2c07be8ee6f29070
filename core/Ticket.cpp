#include "Ticket.h"

#include "RandomSource.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kLargestNumber = 99; // a field has room for two digits
constexpr char kZeroSentinel[] = "- 0-";
constexpr std::size_t kSentinelLength = sizeof kZeroSentinel - 1;

// A holder keeps at most two characters: one field of the ticket.
struct FieldHolder {
    char text[2] = {};
    std::size_t length = 0;
};

FieldHolder holdField(const std::string &text, std::size_t at)
{
    FieldHolder holder;
    holder.length = std::min<std::size_t>(2, text.size() - std::min(at, text.size()));
    for (std::size_t k = 0; k < holder.length; ++k)
        holder.text[k] = text[at + k];
    return holder;
}

// The value of a field: its leading blanks (any character of code 32 or below) skipped, the
// rest read as a decimal number. A field that does not read as one, which no drawn ticket
// holds, counts as -1 and so sorts ahead of every number.
int fieldValue(const FieldHolder &holder)
{
    std::size_t k = 0;
    // Compared as unsigned: a byte of 128 or more is not a blank, though a signed char says < 32.
    while (k < holder.length && static_cast<unsigned char>(holder.text[k]) <= 32)
        ++k;
    if (k == holder.length)
        return -1;
    int value = 0;
    for (; k < holder.length; ++k) {
        const char c = holder.text[k];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string DrawTicket(int maximum, int count)
{
    RandomSource &random = processRandomSource();
    random.reseed(readSeedClock());

    // More numbers than exist between 1 and maximum could never be drawn: the loop would
    // refuse every value once all are in. Drawing them all is the closest honest ticket.
    maximum = std::min(maximum, kLargestNumber);
    int remaining = std::min(count, maximum);

    std::string working = "-";
    if (remaining <= 0)
        return {};

    // Room for every candidate, so nothing inside the loop allocates; the haystack is the
    // working text plus the zero sentinel, rebuilt only when a number is accepted, because a
    // refused value leaves the working text as it was.
    const std::size_t finalLength = 3 * static_cast<std::size_t>(remaining) + 1;
    working.reserve(finalLength);
    std::string haystack;
    haystack.reserve(finalLength + kSentinelLength);
    haystack.assign(working).append(kZeroSentinel, kSentinelLength);

    const auto range = static_cast<std::uint32_t>(maximum) + 1; // 0 is drawn too, then refused
    while (remaining > 0) {
        const std::uint32_t r = random.below(range);
        const char candidate[3] = {r < 10 ? ' ' : static_cast<char>('0' + r / 10),
                                   static_cast<char>('0' + r % 10), '-'};
        // The needle is the field framed by "-" on both sides. A field holds no "-", so the
        // needle can only meet a whole framed field of the working text or the sentinel: a
        // value is refused exactly when it is already drawn, and 0 always.
        const char needle[4] = {'-', candidate[0], candidate[1], '-'};
        if (haystack.find(needle, 0, sizeof needle) != std::string::npos)
            continue;
        working.append(candidate, sizeof candidate);
        --remaining;
        haystack.assign(working).append(kZeroSentinel, kSentinelLength);
    }

    return working.substr(1, working.size() - 2);
}

std::string SortTicket(std::string ticket, int count)
{
    // The ticket arrives as our own copy, the working copy; the caller's text stays as it was.
    std::string &work = ticket;

    // Field i (from 1) stands at the 0-based offsets 3i - 3 and 3i - 2, so the text holds
    // (length + 1) / 3 whole fields. A larger count than that orders just those, so no read
    // or write leaves the text and a trailing half field or the separators never move.
    const std::size_t wholeFields = (work.size() + 1) / 3;
    const std::size_t fields =
        count < 2 ? 0 : std::min(static_cast<std::size_t>(count), wholeFields);
    if (fields < 2)
        return work;

    for (std::size_t i = 1; i <= fields - 1; ++i) {
        for (std::size_t j = i + 1; j <= fields; ++j) {
            // Both holders are read afresh, so an exchange earlier in this pass is seen.
            const FieldHolder a = holdField(work, 3 * i - 3);
            const FieldHolder b = holdField(work, 3 * j - 3);
            if (fieldValue(a) > fieldValue(b)) {
                // Delete two characters and insert the other holder in their place. Both are
                // whole fields of two characters, so replace() does this without moving the
                // rest of the text, and the length stays.
                work.replace(3 * j - 3, 2, a.text, a.length);
                work.replace(3 * i - 3, 2, b.text, b.length);
            }
        }
    }
    return work;
}
