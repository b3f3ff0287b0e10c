/*
 * Reads the steady clock, which changes to the system time do not move; the 32-bit count wraps
 * after about 49.7 days.
 */
#include "sound/SystemClock.h"

#include <chrono>
#include <thread>

std::uint32_t SystemClock::tickCount()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    return static_cast<std::uint32_t>(ms);
}

void SystemClock::sleep(std::uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
