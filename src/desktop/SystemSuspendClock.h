#pragma once

#include "base/ISuspendClock.h"

// The machine's own account of its suspended time: on Linux, how far the
// boot-time clock (which runs on in suspend) is ahead of the monotonic clock
// (which stops). Elsewhere no suspend is known, and none counts.
class SystemSuspendClock : public ISuspendClock {
public:
    std::chrono::milliseconds suspendedSoFar() const override;
};
