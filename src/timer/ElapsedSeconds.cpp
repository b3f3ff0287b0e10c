/*
 * Hands out whole seconds by moving m_counted forward along the boot clock.
 */
#include "timer/ElapsedSeconds.h"

#include "base/IBootClock.h"

#include <algorithm>
#include <limits>

ElapsedSeconds::ElapsedSeconds(const IBootClock &clock) : m_clock(clock)
{
    restart();
}

void ElapsedSeconds::restart()
{
    m_counted = m_clock.sinceBoot();
}

std::uint32_t ElapsedSeconds::takeSeconds()
{
    const std::chrono::milliseconds now = m_clock.sinceBoot();
    // After an early tick m_counted may be ahead of the clock; the difference then counts as zero.
    const auto passed = std::chrono::duration_cast<std::chrono::seconds>(std::max(now - m_counted, {}));
    const auto seconds =
        std::clamp<std::chrono::seconds::rep>(passed.count(), 1, std::numeric_limits<std::uint32_t>::max());
    // After 2.7 s, 2 are taken and 0.7 s stays.
    m_counted += std::chrono::seconds(seconds); // the rest of a second waits for the next tick
    return static_cast<std::uint32_t>(seconds);
}
