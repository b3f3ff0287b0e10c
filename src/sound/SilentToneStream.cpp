/*
 * Keeps the queue's end as one point on the boot clock, which placing tones moves on and the clock
 * overtakes.
 */
#include "sound/SilentToneStream.h"

#include <algorithm>

SilentToneStream::SilentToneStream(const IBootClock &clock) : m_clock(clock) {}

bool SilentToneStream::startTones()
{
    m_end = m_clock.sinceBoot();
    return true;
}

void SilentToneStream::queueTone(std::uint32_t, std::uint32_t duration)
{
    // After a dry spell the tone starts now.
    m_end = std::max(m_end, m_clock.sinceBoot()) + std::chrono::milliseconds(duration);
}

std::uint32_t SilentToneStream::queuedMs()
{
    const std::chrono::milliseconds left = m_end - m_clock.sinceBoot();
    // A negative remainder, cast to unsigned, would wrap to a huge wait.
    return left.count() > 0 ? static_cast<std::uint32_t>(left.count()) : 0;
}

void SilentToneStream::stopTones()
{
    m_end = std::chrono::milliseconds(0);
}
