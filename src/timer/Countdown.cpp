/*
 * Keeps two counters in seconds, the time left and the length of the run, and derives the slider
 * positions and the German display texts from seconds. A start sets both counters, a tick lowers
 * only the time left, and the share passed compares the two. The member texts read the time left
 * alone, so they are correct before a start too.
 */
#include "timer/Countdown.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

QString twoDigits(std::uint64_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

std::uint32_t Countdown::secondsAt(int position)
{
    return static_cast<std::uint32_t>(position) * kSecondsPerStep;
}

int Countdown::nearestPosition(std::int32_t seconds)
{
    // Dividing as double keeps the fraction for rounding: 22 s gives 1, 23 s gives 2.
    return static_cast<int>(std::lround(seconds / static_cast<double>(kSecondsPerStep)));
}

int Countdown::positionBelow(std::int32_t seconds)
{
    return seconds / kSecondsPerStep;
}

void Countdown::start(std::uint32_t seconds)
{
    m_remaining = seconds == 0 ? 1 : seconds;
    m_runSeconds = m_remaining;
}

bool Countdown::tick(std::uint32_t seconds)
{
    // Compared before subtracting, since the unsigned difference would wrap: 5 s off 3 s gives 0.
    m_remaining = seconds < m_remaining ? m_remaining - seconds : 0;
    return m_remaining == 0;
}

double Countdown::passedShare()
{
    // With 180 s run and the slider moved to 300 s, the run becomes 300 s and the share 0, not
    // negative.
    m_runSeconds = std::max(m_runSeconds, m_remaining);
    if (m_runSeconds == 0)
        return 1.0;
    return double(m_runSeconds - m_remaining) / double(m_runSeconds);
}

QString Countdown::timeText(std::uint32_t seconds)
{
    return QString::number(seconds / 60u) + u':' + twoDigits(seconds % 60u);
}

QString Countdown::presetTimeText(std::int32_t seconds, const QString &separator)
{
    // Widened before the sign is dropped, as the lowest 32-bit value has no positive counterpart.
    const std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(seconds)));
    return QString::number((magnitude / 60) % 60) + separator + twoDigits(magnitude % 60);
}

QString Countdown::localeTimeSeparator()
{
    // What follows the first run of hour letters, up to the minutes. Not by a
    // regular expression: measured, that raises the start's peak memory by
    // some 450 KiB.
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    const auto isHourLetter = [](QChar c) { return c == u'h' || c == u'H'; };
    const QChar *hours = std::find_if(format.cbegin(), format.cend(), isHourLetter);
    const QChar *from = std::find_if_not(hours, format.cend(), isHourLetter);
    // "HH:mm" yields ":". Without an hour letter both searches stop at the end, and the empty
    // result becomes a colon.
    QString separator = QStringView(from, std::find(from, format.cend(), u'm')).toString().remove(u'\'');
    return separator.isEmpty() ? QStringLiteral(":") : separator;
}

QString Countdown::title() const
{
    return QStringLiteral("Zieh  (") + timeText(m_remaining) + u')';
}

QString Countdown::startValueText() const
{
    return QStringLiteral(" Startwert: ") + timeText(m_remaining);
}

QString Countdown::remainingTimeText() const
{
    return QStringLiteral(" Restzeit: ") + timeText(m_remaining);
}

QString Countdown::sliderCaption() const
{
    return QStringLiteral("Laufzeit einstellen: (") + timeText(m_remaining) + u')';
}
