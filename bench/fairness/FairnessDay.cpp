// The whole day's tickets: DrawTicket(49, 6) with SortTicket for every seed the clock can give,
// 0 to 86,399,999 (every millisecond of a day), against what a perfectly random map of that many
// seeds onto the 13,983,816 combinations of 6 out of 49 would give. Run by hand; it takes a
// minute or so and prints figures, it never fails on them.
//
//   fairness_day [--seeds N]    N seeds from 0 (default 86,400,000, the whole day)
//
// A day has 86.4 million seeds and the lottery 13,983,816 combinations, so even a perfect map
// leaves some combinations without any seed: each combination is missed by all S seeds with
// probability q = (1 - 1/N)^S, about e^-6.18. The expected number of distinct tickets is
// N(1 - q), the number never drawn N q, and the standard deviation of both
// sqrt(N q + N(N - 1) q2 - (N q)^2) with q2 = (1 - 2/N)^S. The program also counts how many
// combinations come out k times, against the Poisson numbers N e^-L L^k / k! with L = S / N.
#include "core/RandomSource.h"
#include "core/Ticket.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int lotteryMaximum = 49;
constexpr int pickCount = 6;

std::uint32_t seedNow = 0;
std::uint32_t fixedSeed()
{
    return seedNow;
}

// Binomial coefficients C(n, k) for n up to 49 and k up to 6.
struct Binomials {
    std::array<std::array<std::uint32_t, pickCount + 1>, lotteryMaximum + 1> c{};
    Binomials()
    {
        for (int n = 0; n <= lotteryMaximum; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= pickCount; ++k)
                c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
        }
    }
};

// The combination's rank among all 6 out of 49, 0 to C(49, 6) - 1, from the ordered ticket text
// (" 5-17-23-31-40-45"): the sum of C(a_i - 1, i) over its ascending numbers a_1 < ... < a_6.
// -1 when the text is not six ascending fields from 1 to 49.
long rankOf(const std::string& ticket, const Binomials& b)
{
    if (ticket.size() != 3 * pickCount - 1)
        return -1;
    long rank = 0;
    int previous = 0;
    for (int i = 0; i < pickCount; ++i) {
        const char tens = ticket[3 * i];
        const char ones = ticket[3 * i + 1];
        const int value = (tens == ' ' ? 0 : tens - '0') * 10 + (ones - '0');
        if (value <= previous || value > lotteryMaximum)
            return -1;
        rank += b.c[value - 1][i + 1];
        previous = value;
    }
    return rank;
}

}  // namespace

int main(int argc, char** argv)
{
    long long seeds = 86'400'000;
    if (argc == 3 && std::string(argv[1]) == "--seeds") {
        char* end = nullptr;
        seeds = std::strtoll(argv[2], &end, 10);
        if (!end || *end || seeds < 1 || seeds > 86'400'000) {
            std::fprintf(stderr, "--seeds takes a whole number from 1 to 86400000\n");
            return 2;
        }
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: fairness_day [--seeds N]\n");
        return 2;
    }

    const Binomials binomials;
    const long combinations = binomials.c[lotteryMaximum][pickCount];
    // Hits per combination, saturating at 255 (a fair day gives at most about 25).
    std::vector<std::uint8_t> hits(std::size_t(combinations), 0);

    const auto started = std::chrono::steady_clock::now();
    setSeedClock(fixedSeed);
    for (long long s = 0; s < seeds; ++s) {
        seedNow = std::uint32_t(s);
        const long rank = rankOf(SortTicket(DrawTicket(lotteryMaximum, pickCount), pickCount), binomials);
        if (rank < 0) {
            std::fprintf(stderr, "seed %lld gave a ticket that is not six ascending numbers\n", s);
            return 1;
        }
        std::uint8_t& h = hits[std::size_t(rank)];
        if (h < 255)
            ++h;
    }
    setSeedClock(nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::vector<long> byHits(256, 0);
    for (std::uint8_t h : hits)
        ++byHits[h];
    const long never = byHits[0];
    const long distinct = combinations - never;

    const double n = double(combinations);
    const double sCount = double(seeds);
    const double q = std::exp(sCount * std::log1p(-1.0 / n));
    const double q2 = std::exp(sCount * std::log1p(-2.0 / n));
    const double expectedNever = n * q;
    const double sd = std::sqrt(n * q + n * (n - 1) * q2 - expectedNever * expectedNever);
    const double lambda = sCount / n;

    std::printf("DrawTicket(49, 6) + SortTicket over seeds 0 to %lld (%.0f s)\n", seeds - 1, seconds);
    std::printf("combinations of 6 out of 49         %12ld\n", combinations);
    std::printf("seeds                               %12lld   (%.3f per combination)\n", seeds, lambda);
    std::printf("%-36s %12s %14s %10s %8s\n", "", "drawn", "perfect map", "sd", "z");
    std::printf("%-36s %12ld %14.1f %10.1f %8.2f\n", "distinct tickets", distinct, n - expectedNever, sd,
                (double(distinct) - (n - expectedNever)) / sd);
    std::printf("%-36s %12ld %14.1f %10.1f %8.2f\n", "combinations that never come out", never, expectedNever,
                sd, (double(never) - expectedNever) / sd);
    std::printf("\ncombinations drawn k times, against a perfect map (Poisson, mean %.3f):\n", lambda);
    std::printf("%4s %12s %14s\n", "k", "drawn", "perfect map");
    int highest = 0;
    for (int k = 0; k < 256; ++k) {
        if (byHits[k] > 0)
            highest = k;
    }
    double term = std::exp(-lambda);  // e^-L L^k / k!
    for (int k = 0; k <= highest; ++k) {
        std::printf("%4d %12ld %14.1f\n", k, byHits[k], n * term);
        term *= lambda / double(k + 1);
    }
    return 0;
}
