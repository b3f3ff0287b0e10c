#pragma once

#include <chrono>
#include <cstdint>

class ISuspendClock;

// The whole seconds a running countdown loses to suspend: what the machine
// spent suspended since the countdown started, handed out once, tick by tick.
// Parts of a second are kept for the next tick. Time the program itself was
// held up does not count: the suspend clock does not grow with it.
class SuspendAllowance {
public:
    explicit SuspendAllowance(const ISuspendClock &clock);

    // A countdown starts: what was suspended before it does not count.
    void restart();
    // The whole seconds suspended since the last call or the start.
    std::uint32_t takeSeconds();

private:
    const ISuspendClock &m_clock;
    std::chrono::milliseconds m_counted{0}; // suspend already handed out or before the start
};
