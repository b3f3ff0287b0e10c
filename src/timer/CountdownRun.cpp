#include "timer/CountdownRun.h"

#include "base/IBootClock.h"
#include "settings/TimerSettings.h"
#include "sound/IAlarmSound.h"

#include <algorithm>
#include <limits>
#include <utility>

CountdownRun::CountdownRun(CountdownView &view, IAlarmSound &sound, const TimerSettings &settings,
                           const IBootClock &clock,
                           std::function<std::optional<SettingsFile>()> settingsForWriting)
    : m_view(view), m_sound(sound), m_settings(settings), m_clock(clock),
      m_settingsForWriting(std::move(settingsForWriting)), m_counted(clock.sinceBoot()),
      m_alarm(view, sound, settings)
{
}

void CountdownRun::showSliderTimeInTitle()
{
    m_countdown.setRemaining(Countdown::secondsAt(m_view.sliderPosition()));
    m_view.showTitle(m_countdown.title());
}

void CountdownRun::sliderMoved()
{
    if (m_view.sliderPosition() == 0)
        m_view.moveSlider(1); // comes back here, and that call shows 0:15
    showSliderTimeInTitle();
    m_view.showStartValue(m_countdown.startValueText());
    m_view.showSliderCaption(m_countdown.sliderCaption());
}

void CountdownRun::startFromSlider()
{
    m_countdown.start(Countdown::secondsAt(m_view.sliderPosition()));
    begin(Start::FromSlider);
}

void CountdownRun::startFromPreset(std::int32_t seconds)
{
    m_view.moveSlider(Countdown::nearestPosition(seconds));
    m_countdown.start(static_cast<std::uint32_t>(seconds));
    begin(Start::FromPreset);
}

void CountdownRun::startFromCommandLine(std::int32_t seconds)
{
    m_view.moveSlider(Countdown::positionBelow(seconds));
    startFromSlider();
}

void CountdownRun::begin(Start start)
{
    if (std::optional<SettingsFile> file = m_settingsForWriting())
        file->writeSliderPosition(m_view.sliderPosition());
    m_view.showTitle(m_countdown.title());
    m_view.showStartValue(m_countdown.startValueText());
    m_view.withdrawAlarmMessage();
    if (start == Start::FromPreset)
        m_view.disableStartButton();
    m_view.startTicks();
    m_counted = m_clock.sinceBoot(); // the time before the start does not count
    m_view.showProgress(m_countdown.passedShare());
    prepareSoundWhenDue();
    m_alarm.countdownStarted();
    if (m_settings.minimizesOnStart())
        m_view.minimize();
}

void CountdownRun::tick()
{
    // A tick that the alarm's own waits let through finds the count at zero:
    // the alarm is already under way.
    if (m_alarm.isRunning() && m_countdown.remaining() == 0)
        return;
    // The tea steeps on while ticks are held back: each tick takes off what
    // really passed.
    const bool timeIsUp = m_countdown.tick(takeElapsedSeconds());
    prepareSoundWhenDue();
    m_view.showTitle(m_countdown.title());
    if (m_countdown.remaining() > 0)
        m_view.showProgress(m_countdown.passedShare());
    if (m_countdown.remaining() > 1)
        m_view.showRemainingTime(m_countdown.remainingTimeText());
    else if (timeIsUp)
        m_alarm.run();
}

void CountdownRun::prepareSoundWhenDue()
{
    // Loading the sound takes a moment; a countdown that is replaced or
    // stopped earlier loads nothing.
    if (m_countdown.remaining() <= kSoundLeadSeconds)
        m_sound.prepare();
}

std::uint32_t CountdownRun::takeElapsedSeconds()
{
    const std::chrono::milliseconds now = m_clock.sinceBoot();
    const auto passed = std::chrono::duration_cast<std::chrono::seconds>(std::max(now - m_counted, {}));
    const auto seconds =
        std::clamp<std::chrono::seconds::rep>(passed.count(), 1, std::numeric_limits<std::uint32_t>::max());
    m_counted += std::chrono::seconds(seconds); // the rest of a second waits for the next tick
    return static_cast<std::uint32_t>(seconds);
}
