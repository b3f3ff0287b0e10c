#include "sound/SilentToneStream.h"

SilentToneStream::SilentToneStream(IClock &clock) : m_clock(clock) {}

bool SilentToneStream::startTones()
{
    m_running = true;
    m_end = m_clock.tickCount();
    return true;
}

void SilentToneStream::queueTone(std::uint32_t, std::uint32_t duration)
{
    // After a dry spell the tone starts now.
    const std::uint32_t now = m_clock.tickCount();
    const auto left = static_cast<std::int32_t>(m_end - now);
    m_end = (left > 0 ? m_end : now) + duration;
}

std::uint32_t SilentToneStream::queuedMs()
{
    if (!m_running)
        return 0;
    // The tick counter wraps: the distance is taken modulo 2^32.
    const auto left = static_cast<std::int32_t>(m_end - m_clock.tickCount());
    return left > 0 ? static_cast<std::uint32_t>(left) : 0;
}

void SilentToneStream::stopTones()
{
    m_running = false;
}
