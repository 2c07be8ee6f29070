// Fairness of the draw, judged with a chi-square bound over many draws from fixed seeds, so
// the outcome is the same on every run. Each test also feeds the same bound a deliberately
// skewed sequence and expects it rejected, so the check is known to be able to fail.

#include "tests/support/FixedClock.h"
#include "core/RandomSource.h"
#include "core/Ticket.h"
#include "tests/support/TicketFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

double chiSquare(const std::vector<long>& observed)
{
    const double total = std::accumulate(observed.begin(), observed.end(), 0.0);
    const double expected = total / double(observed.size());
    double sum = 0;
    for (long o : observed)
        sum += (double(o) - expected) * (double(o) - expected) / expected;
    return sum;
}

// The chi-square value that a fair sample exceeds with probability 0.001, for the given
// degrees of freedom (Wilson-Hilferty approximation, close enough from 5 degrees up).
double chiSquareBound(int degrees)
{
    constexpr double z = 3.0902;  // the 0.999 quantile of the standard normal
    const double k = degrees;
    const double h = 2.0 / (9.0 * k);
    return k * std::pow(1.0 - h + z * std::sqrt(h), 3.0);
}

}  // namespace

TEST(ChiSquareBound, MatchesTabulatedValues)
{
    // Table values at p = 0.001: 20.515 (5), 27.877 (9), 84.037 (48), 147.010 (98).
    EXPECT_NEAR(chiSquareBound(5), 20.515, 0.25);
    EXPECT_NEAR(chiSquareBound(9), 27.877, 0.25);
    EXPECT_NEAR(chiSquareBound(48), 84.037, 0.25);
    EXPECT_NEAR(chiSquareBound(98), 147.010, 0.25);
}

struct FairCase {
    int maximum;
    int count;
    int tickets;
};

void PrintTo(const FairCase& c, std::ostream* os)
{
    *os << "maximum " << c.maximum << ", count " << c.count << ", " << c.tickets << " tickets";
}

class NumberFairness : public ::testing::TestWithParam<FairCase> {};

TEST_P(NumberFairness, EachNumberAppearsAboutEquallyOften)
{
    const auto [maximum, count, tickets] = GetParam();
    FixedClock clock;
    std::vector<long> drawn(maximum, 0);
    for (int seed = 0; seed < tickets; ++seed) {
        clock.set(std::uint32_t(seed));
        for (int number : parseTicket(DrawTicket(maximum, count)).numbers)
            ++drawn.at(number - 1);
    }
    const double bound = chiSquareBound(maximum - 1);
    EXPECT_LT(chiSquare(drawn), bound);

    // The mistake the draw avoids: a number taken as the fewest low bits that reach the
    // maximum, modulo the maximum, which favours the low numbers. The bound must reject it.
    RandomSource source;
    source.reseed(1);
    const std::uint32_t lowBits = std::bit_ceil(std::uint32_t(maximum)) - 1;
    std::vector<long> skewed(maximum, 0);
    for (long k = 0; k < long(tickets) * count; ++k)
        ++skewed[(source() & lowBits) % std::uint32_t(maximum)];
    EXPECT_GT(chiSquare(skewed), bound);
}

INSTANTIATE_TEST_SUITE_P(Draws, NumberFairness,
                         ::testing::Values(FairCase{49, 6, 20'000}, FairCase{10, 3, 20'000},
                                           FairCase{99, 10, 20'000}),
                         [](const auto& row) {
                             return "maximum" + std::to_string(row.param.maximum) + "_count"
                                    + std::to_string(row.param.count);
                         });

TEST(OrderFairness, EachOfTheSixOrdersOfThreeAppearsAboutEquallyOften)
{
    constexpr int tickets = 6000;
    FixedClock clock;
    std::map<std::string, long> orders;
    for (int seed = 0; seed < tickets; ++seed) {
        clock.set(std::uint32_t(seed) * 14'401u);
        ++orders[DrawTicket(3, 3)];
    }
    ASSERT_EQ(orders.size(), 6u);
    std::vector<long> counts;
    for (const auto& [order, n] : orders)
        counts.push_back(n);
    const double bound = chiSquareBound(5);
    EXPECT_LT(chiSquare(counts), bound);

    // The classic faulty shuffle, exchanging each place with any place, gives 27 equally likely
    // paths onto 6 orders, so some orders come 5 times in 27 and others 4: the bound must say so.
    RandomSource source;
    source.reseed(2);
    std::map<std::array<int, 3>, long> skewedOrders;
    for (int k = 0; k < tickets; ++k) {
        std::array<int, 3> order = {1, 2, 3};
        for (int place = 0; place < 3; ++place)
            std::swap(order[place], order[source.below(3)]);
        ++skewedOrders[order];
    }
    std::vector<long> skewed;
    for (const auto& [order, n] : skewedOrders)
        skewed.push_back(n);
    ASSERT_EQ(skewed.size(), 6u);
    EXPECT_GT(chiSquare(skewed), bound);
}
