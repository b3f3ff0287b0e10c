#pragma once

#include "sound/IClock.h"

// The machine's monotonic clock in milliseconds, cut to 32 bits so that it
// wraps like a tick counter, and the thread's sleep.
class SystemClock : public IClock {
public:
    std::uint32_t tickCount() override;
    void sleep(std::uint32_t ms) override;
};
