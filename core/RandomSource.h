#pragma once
// The random source behind DrawTicket: one process-wide generator with a 32-bit seed,
// reseeded from the clock at the start of every draw.
//
// The generator is PCG32 (XSH-RR, 64-bit state), written out here so that one seed gives the
// same values with every compiler and standard library; std::uniform_int_distribution is not
// used because its algorithm differs between libraries. The 32-bit seed is spread over the
// 64-bit state by SplitMix64, so neighbouring clock readings start far apart.
//
// The clock is read through one replaceable function, so a test can fix the seed.

#include <chrono>
#include <cstdint>

class Pcg32 {
public:
    using result_type = std::uint32_t;

    Pcg32() { seed(0, 0); }
    // The reference seeding of PCG32: initState picks the start, initSequence the stream.
    void seed(std::uint64_t initState, std::uint64_t initSequence);
    std::uint32_t next()
    {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ull + increment;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    }

private:
    std::uint64_t state = 0;
    std::uint64_t increment = 1;
};

// 2^32 mod n: the number of 32-bit words that an exactly uniform draw below n must refuse,
// so that the 2^32 - threshold words it keeps (a multiple of n) fall equally on every value.
std::uint32_t rejectionThreshold(std::uint32_t n);

class RandomSource {
public:
    // Also a UniformRandomBitGenerator, so a standard algorithm can run on the same generator.
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    result_type operator()() { return engine.next(); }

    void reseed(std::uint32_t seed);
    // A value r with 0 <= r < n, each equally likely (no modulo bias); n of 0 gives 0.
    std::uint32_t below(std::uint32_t n)
    {
        // Lemire's multiply-and-shift: the word times n spans n blocks of 2^32; the high half
        // is the value, and a word whose low half falls among the first 2^32 mod n of its
        // block is drawn again, which leaves exactly floor(2^32 / n) words for every value.
        // The division is needed only when a low half is below n, which is rare.
        std::uint64_t product = std::uint64_t(engine.next()) * n;
        if (static_cast<std::uint32_t>(product) < n) {
            const std::uint32_t threshold = rejectionThreshold(n == 0 ? 1 : n);
            while (static_cast<std::uint32_t>(product) < threshold)
                product = std::uint64_t(engine.next()) * n;
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

private:
    Pcg32 engine;
};

// The one generator of the process.
RandomSource& processRandomSource();

// The time of day in UTC as milliseconds since midnight, 0 to 86,399,999; the date drops out.
std::uint32_t millisecondsSinceMidnight(std::chrono::system_clock::time_point when);
// The same of the clock now: the system clock on Linux, Windows' system time on Windows.
std::uint32_t utcMillisecondsSinceMidnight();

// The clock that DrawTicket reseeds from. setSeedClock returns the previous clock, so a test
// can put it back; nullptr restores the system clock.
using SeedClock = std::uint32_t (*)();
SeedClock setSeedClock(SeedClock clock);
std::uint32_t readSeedClock();
