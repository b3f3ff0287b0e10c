#pragma once

#include "base/IBootClock.h"

// The machine's boot-time clock (CLOCK_BOOTTIME), which runs on in suspend.
class SystemBootClock : public IBootClock {
public:
    std::chrono::milliseconds sinceBoot() const override;
};
