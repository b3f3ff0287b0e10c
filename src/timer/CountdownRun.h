#pragma once

#include "settings/SettingsFile.h"
#include "timer/AlarmSequence.h"
#include "timer/Countdown.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class IAlarmSound;
class IBootClock;
struct TimerSettings;

// What a countdown shows in the timer window, besides what its alarm does.
class CountdownView : public AlarmView {
public:
    virtual void showTitle(const QString &title) = 0;
    virtual void showStartValue(const QString &text) = 0;
    // The time left, with the cursor that says the countdown runs.
    virtual void showRemainingTime(const QString &text) = 0;
    virtual void showSliderCaption(const QString &caption) = 0;
    // The share of the run time that has passed, 0 to 1.
    virtual void showProgress(double passedShare) = 0;
    virtual int sliderPosition() const = 0;
    // Moves the slider (which clamps); a change comes back as a new run time.
    virtual void moveSlider(int position) = 0;
    // A new countdown: the last alarm's message is no longer news.
    virtual void withdrawAlarmMessage() = 0;
    virtual void disableStartButton() = 0;
    // Starts the ticks, once a second; a running timer keeps its rhythm.
    virtual void startTicks() = 0;
    virtual void minimize() = 0;
};

// One countdown after the other in the timer window: its start (from the
// slider, a preset or the command line), each tick, the sound made ready
// shortly before 0:00 and the alarm at 0:00.
class CountdownRun {
public:
    CountdownRun(CountdownView &view, IAlarmSound &sound, const TimerSettings &settings,
                 const IBootClock &clock, std::function<std::optional<SettingsFile>()> settingsForWriting);

    // The slider's run time, shown in the title alone (at the start).
    void showSliderTimeInTitle();
    // The slider was moved: its run time becomes the time left, shown in the
    // title, the start value and the caption. Its lowest position, 0:00,
    // moves it on to the first step.
    void sliderMoved();
    void startFromSlider();
    void startFromPreset(std::int32_t seconds);
    // The run time given on the command line, cut to the slider's steps.
    void startFromCommandLine(std::int32_t seconds);
    // One tick of the running countdown; the alarm at 0:00.
    void tick();

    std::uint32_t remaining() const { return m_countdown.remaining(); }

    // The sound is made ready once the countdown is this close to 0:00.
    static constexpr std::uint32_t kSoundLeadSeconds = 2;

private:
    enum class Start { FromSlider, FromPreset }; // from a preset, the Start button goes off
    void begin(Start start);
    void prepareSoundWhenDue();
    // The whole seconds that passed on the boot-time clock since the last tick
    // or the start, so that a tick held back by a blocked event loop, a stopped
    // process or a suspended machine is caught up by the next one. Parts of a
    // second are kept for the next tick. At least one: a timer that fires a
    // little early still keeps the one-second rhythm.
    std::uint32_t takeElapsedSeconds();

    CountdownView &m_view;
    IAlarmSound &m_sound;
    const TimerSettings &m_settings;
    const IBootClock &m_clock;
    std::function<std::optional<SettingsFile>()> m_settingsForWriting;
    Countdown m_countdown;
    std::chrono::milliseconds m_counted; // the clock's time up to which seconds were taken off
    AlarmSequence m_alarm;
};
