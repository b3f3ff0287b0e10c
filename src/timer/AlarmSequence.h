#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class IAlarmSound;
struct SettingsForm;
struct TimerSettings;

// What the alarm does to the timer window, step by step.
class AlarmView {
public:
    virtual ~AlarmView() = default;
    virtual void enableStartControls() = 0;
    virtual void clearRemainingTime() = 0;
    // Restores the window from the task bar and brings it to the front.
    virtual void bringBack() = 0;
    // Shows the message in the heading and puts it on screen at once, before
    // the sound holds up the event loop.
    virtual void showAlarmMessage(const QString &message) = 0;
    // Puts the cursor back to the arrow: the alarm is over.
    virtual void endAlarm() = 0;
    // Switches the countdown's timer off, the slider's cursor back to the arrow.
    virtual void stopTicks() = 0;
    // Closes the window through its closing step; open dialogs end as cancelled.
    virtual void closeForQuit() = 0;
    // Says, beside the message, that the alarm could not be heard.
    virtual void showSoundFailure() = 0;
};

// The alarm at the end of a countdown: the window comes back with the
// message, the tones or the sound file sound (the tones, where the file
// cannot be played; then the error box says why), two seconds of stillness
// follow, the countdown ends and, when so set, the program with it.
//
// The settings are read at the step that uses them, since the pauses between
// tones may let the user change them. A countdown started while the alarm
// runs (its long pauses deliver events) survives it: the alarm then ends only
// the countdown that ran out, and should the new one run out before this
// alarm is over, its alarm follows this one. A close of the window or the
// tray menu's Close during the tones or the stillness ends the alarm at once,
// and the program ends as that close says.
class AlarmSequence {
public:
    AlarmSequence(AlarmView &view, IAlarmSound &sound, const TimerSettings &settings);

    void run();
    // The words the window shows when an alarm could not be heard.
    static QString soundFailureText();
    bool isRunning() const { return m_running; }
    // The window tells of every countdown it starts.
    void countdownStarted();

    static constexpr unsigned kStillnessMs = 2000;

    struct Tone {
        std::int32_t frequency; // as stored: only its low 16 bits count
        std::int32_t length;
        std::int32_t pause;
    };
    // Sounds count tones (none when count is 0 or less), each followed by its
    // pause, the last one included. Each tone's values are asked for just before
    // it sounds, so values changed during a long pause apply to the tones that
    // follow. A tone without length and pause ends the series: those after it
    // are the same. False when the program began to end meanwhile: the series
    // stops there.
    static bool playTones(IAlarmSound &sound, std::int32_t count, const std::function<Tone()> &nextTone);

    // The settings dialog's trial, with the values as they stand in the dialog:
    // reads the length, frequency, count and pause (raising AppError for a text
    // that is no integer, before anything sounds) and the sound file; then, with
    // showBusy(true) before and showBusy(false) after, sounds the chosen kind.
    // A sound file that cannot be opened raises AppError and leaves the busy
    // sign on. False when the sound could not be heard (no audio device, or the
    // player refused). When the program begins to end during the tones, it
    // returns at once.
    static bool trial(const SettingsForm &form, IAlarmSound &sound,
                      const std::function<void(bool busy)> &showBusy);

private:
    // Rings one alarm; true when the program ends with it.
    bool ringEndsProgram();
    enum class Outcome {
        Sounded,
        FileFailed,    // the tones rang in the file's place, and the error box said why
        ProgramEnding, // a close during the tones: the alarm stops at once
    };
    Outcome sound();
    // The tone series; false when the program is ending meanwhile.
    bool beep();

    AlarmView &m_view;
    IAlarmSound &m_sound;
    const TimerSettings &m_settings;
    bool m_running = false;
    bool m_restarted = false;
    bool m_pending = false;
};
