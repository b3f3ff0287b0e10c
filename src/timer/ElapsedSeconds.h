#pragma once

#include <chrono>
#include <cstdint>

class IBootClock;

// The whole seconds each tick of a running countdown takes off: those that
// passed on the boot-time clock since the last tick (or the start), so that
// a tick held back by a blocked event loop, a stopped process or a suspended
// machine is caught up by the next one. Parts of a second are kept for the
// next tick. A tick always takes at least one second: a timer that fires a
// little early still keeps the one-second rhythm.
class ElapsedSeconds {
public:
    explicit ElapsedSeconds(const IBootClock &clock);

    // A countdown starts: the time before it does not count.
    void restart();
    // The whole seconds since the last call or the start; at least one.
    std::uint32_t takeSeconds();

private:
    const IBootClock &m_clock;
    std::chrono::milliseconds m_counted{0}; // the clock's time up to which seconds were handed out
};
