#include "core/RandomSource.h"

#ifdef _WIN32
// The clock alone, from kernel32: the core stays free of the window system's headers.
#include <sysinfoapi.h>
#endif

namespace {

std::uint64_t splitMix64(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Every reseed uses the same stream; only the start within it follows the clock.
constexpr std::uint64_t drawStream = 0x5452454D414C5558ull;

SeedClock seedClock = &utcMillisecondsSinceMidnight;

}  // namespace

void Pcg32::seed(std::uint64_t initState, std::uint64_t initSequence)
{
    state = 0;
    increment = (initSequence << 1u) | 1u;
    next();
    state += initState;
    next();
}

std::uint32_t rejectionThreshold(std::uint32_t n)
{
    // 2^32 mod n, computed in 32 bits as (2^32 - n) mod n.
    return (0u - n) % n;
}

void RandomSource::reseed(std::uint32_t seed)
{
    engine.seed(splitMix64(seed), drawStream);
}

RandomSource& processRandomSource()
{
    static RandomSource source;
    return source;
}

std::uint32_t millisecondsSinceMidnight(std::chrono::system_clock::time_point when)
{
    // system_clock counts UTC (Unix time), so the remainder of a day is the UTC time of day.
    using namespace std::chrono;
    constexpr std::int64_t msPerDay = 86'400'000;
    std::int64_t ms = floor<milliseconds>(when.time_since_epoch()).count() % msPerDay;
    if (ms < 0)  // a time point before 1970 still lands inside the day
        ms += msPerDay;
    return static_cast<std::uint32_t>(ms);
}

std::uint32_t utcMillisecondsSinceMidnight()
{
#ifdef _WIN32
    // Windows' own clock, in UTC (GetSystemTime, not the local GetLocalTime), already split into
    // the fields of the day down to the millisecond.
    SYSTEMTIME now;
    GetSystemTime(&now);
    return ((std::uint32_t(now.wHour) * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
#else
    return millisecondsSinceMidnight(std::chrono::system_clock::now());
#endif
}

SeedClock setSeedClock(SeedClock clock)
{
    const SeedClock previous = seedClock;
    seedClock = clock ? clock : &utcMillisecondsSinceMidnight;
    return previous;
}

std::uint32_t readSeedClock()
{
    return seedClock();
}
