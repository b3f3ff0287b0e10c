#include "desktop/SystemSuspendClock.h"

#if defined(__linux__)
#include <time.h>
#endif

namespace {

#if defined(__linux__)
std::chrono::nanoseconds readClock(clockid_t id)
{
    timespec now{};
    if (clock_gettime(id, &now) != 0)
        return std::chrono::nanoseconds(0);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
#endif

} // namespace

std::chrono::milliseconds SystemSuspendClock::suspendedSoFar() const
{
#if defined(__linux__)
    // Monotonic first: the difference can then only come out a little large,
    // never below what was suspended.
    const std::chrono::nanoseconds running = readClock(CLOCK_MONOTONIC);
    const std::chrono::nanoseconds sinceBoot = readClock(CLOCK_BOOTTIME);
    if (sinceBoot <= running)
        return std::chrono::milliseconds(0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot - running);
#else
    return std::chrono::milliseconds(0);
#endif
}
