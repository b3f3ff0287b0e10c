#pragma once

#include <QString>

#include <cstdint>

// The run time being counted down, and the texts that show it. The slider
// chooses run times in steps of 15 seconds; a preset or the command line may
// give any number of seconds.
//
// Times are shown as minutes without leading zeros, a colon and two-digit
// seconds: 3:00, 12:05, 61:40.
class Countdown {
public:
    static constexpr int kSecondsPerStep = 15;
    static constexpr int kLastPosition = 40; // 10 minutes

    // The run time a slider position stands for.
    static std::uint32_t secondsAt(int position);
    // The slider position for a number of seconds: rounded to the nearest
    // step (presets), or cut toward zero (the command line).
    static int nearestPosition(std::int32_t seconds);
    static int positionBelow(std::int32_t seconds);

    std::uint32_t remaining() const { return m_remaining; }
    void setRemaining(std::uint32_t seconds) { m_remaining = seconds; }
    // A start at zero would never end: it runs one second instead.
    void start(std::uint32_t seconds);
    // The seconds that passed since the last tick taken off, never below
    // zero; true when the time has run out with them.
    bool tick(std::uint32_t seconds = 1);
    // How far the run has come, as the task bar shows it: the share of the run
    // time that has passed, from 0 at the start to 1 at the alarm. A remaining
    // time longer than the run time (the slider moved during the run) counts
    // as the run time from then on.
    double passedShare();

    static QString timeText(std::uint32_t seconds);
    // A preset button's time: the minutes within the hour, the given separator
    // between them and the two-digit seconds (3700 s: "1:40").
    static QString presetTimeText(std::int32_t seconds, const QString &separator);
    // The locale's separator between hours and minutes in its short time format.
    static QString localeTimeSeparator();

    QString title() const;             // "Zieh  (2:59)"
    QString startValueText() const;    // " Startwert: 3:00"
    QString remainingTimeText() const; // " Restzeit: 2:59"
    QString sliderCaption() const;     // "Laufzeit einstellen: (3:00)"

private:
    std::uint32_t m_remaining = 0;
    std::uint32_t m_runSeconds = 0;
};
