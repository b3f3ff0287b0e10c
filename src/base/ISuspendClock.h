#pragma once

#include <chrono>

// How long the machine has spent suspended since it started: the time that
// passed for the world but not for the program's timers.
class ISuspendClock {
public:
    virtual ~ISuspendClock() = default;
    virtual std::chrono::milliseconds suspendedSoFar() const = 0;
};
