#pragma once

#include <cstdint>

// The system's millisecond tick counter and its sleep service.
class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds since some fixed moment; wraps around after its maximum.
    virtual std::uint32_t tickCount() = 0;
    // Blocks the calling thread for ms milliseconds without processing events.
    virtual void sleep(std::uint32_t ms) = 0;
};
