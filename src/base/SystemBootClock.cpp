/*
 * Reads the kernel's boot-time clock, cut down to whole milliseconds.
 */
#include "base/SystemBootClock.h"

#include <time.h>

std::chrono::milliseconds SystemBootClock::sinceBoot() const
{
    timespec now{};
    // Where that clock is refused, the monotonic one stands in, without time suspended.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        (void)clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(now.tv_sec) +
                                                                 std::chrono::nanoseconds(now.tv_nsec));
}
