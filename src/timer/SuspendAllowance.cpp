/*
 * Measures suspend as the growth of the clock's running total past a mark, which moves on only by
 * the whole seconds handed out.
 */
#include "timer/SuspendAllowance.h"

#include "base/ISuspendClock.h"

SuspendAllowance::SuspendAllowance(const ISuspendClock &clock) : m_clock(clock)
{
    restart();
}

void SuspendAllowance::restart()
{
    m_counted = m_clock.suspendedSoFar();
}

std::uint32_t SuspendAllowance::takeSeconds()
{
    const std::chrono::milliseconds now = m_clock.suspendedSoFar();
    if (now <= m_counted)
        return 0;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - m_counted);
    // With 2700 ms uncounted, 2 is returned and the mark moves 2000 ms, leaving 700.
    m_counted += seconds; // the rest of a second waits for the next tick
    return static_cast<std::uint32_t>(seconds.count());
}
