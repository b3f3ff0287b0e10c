#include "timer/Countdown.h"

#include <cmath>
#include <cstdlib>

namespace {

std::string twoDigits(std::uint64_t value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

std::uint32_t Countdown::secondsAt(int position)
{
    return static_cast<std::uint32_t>(position) * kSecondsPerStep;
}

int Countdown::nearestPosition(std::int32_t seconds)
{
    return static_cast<int>(std::lround(seconds / static_cast<double>(kSecondsPerStep)));
}

int Countdown::positionBelow(std::int32_t seconds)
{
    return seconds / kSecondsPerStep;
}

bool Countdown::tick(std::uint32_t seconds)
{
    m_remaining = seconds < m_remaining ? m_remaining - seconds : 0;
    return m_remaining == 0;
}

std::string Countdown::timeText(std::uint32_t seconds)
{
    return std::to_string(seconds / 60u) + ':' + twoDigits(seconds % 60u);
}

std::string Countdown::presetTimeText(std::int32_t seconds, const std::string &separator)
{
    const std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(seconds)));
    return std::to_string((magnitude / 60) % 60) + separator + twoDigits(magnitude % 60);
}

std::string Countdown::title() const
{
    return "Zieh  (" + timeText(m_remaining) + ')';
}

std::string Countdown::startValueText() const
{
    return " Startwert: " + timeText(m_remaining);
}

std::string Countdown::remainingTimeText() const
{
    return " Restzeit: " + timeText(m_remaining);
}

std::string Countdown::sliderCaption() const
{
    return "Laufzeit einstellen: (" + timeText(m_remaining) + ')';
}
