/*
 * Relates the time left to the run time: 45 of 180 seconds left give 0.75.
 */
#include "timer/RunProgress.h"

double RunProgress::passedShare(std::uint32_t remainingSeconds)
{
    // Also keeps the unsigned subtraction below from wrapping.
    if (remainingSeconds > m_runSeconds)
        m_runSeconds = remainingSeconds;
    if (m_runSeconds == 0)
        return 1.0;
    return double(m_runSeconds - remainingSeconds) / double(m_runSeconds);
}
