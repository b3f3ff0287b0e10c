#pragma once

#include <chrono>

// The time since the machine started, the time it spent suspended included:
// a clock that goes on while the program is blocked, stopped or asleep.
class IBootClock {
public:
    virtual ~IBootClock() = default;
    virtual std::chrono::milliseconds sinceBoot() const = 0;
};
