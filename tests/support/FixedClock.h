#pragma once
// Pins the clock that DrawTicket reseeds from, so a test chooses the seed of every draw.
// The reading is shared by every FixedClock alive; the clock that was there before comes back
// when the object goes.

#include "core/RandomSource.h"

#include <cstdint>

class FixedClock {
public:
    explicit FixedClock(std::uint32_t reading = 0)
    {
        value() = reading;
        previous_ = setSeedClock(&read);
    }
    ~FixedClock() { setSeedClock(previous_); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void set(std::uint32_t reading) { value() = reading; }

private:
    static std::uint32_t& value()
    {
        static std::uint32_t reading = 0;
        return reading;
    }
    static std::uint32_t read() { return value(); }

    SeedClock previous_;
};
