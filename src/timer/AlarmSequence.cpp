#include "timer/AlarmSequence.h"

#include "base/AppError.h"
#include "base/HandlerGuard.h"
#include "base/IntegerText.h"
#include "settings/TimerSettings.h"
#include "sound/IAlarmSound.h"
#include "timer/SettingsForm.h"

#include <QScopeGuard>

AlarmSequence::AlarmSequence(AlarmView &view, IAlarmSound &sound, const TimerSettings &settings)
    : m_view(view), m_sound(sound), m_settings(settings)
{
}

void AlarmSequence::countdownStarted()
{
    if (m_running)
        m_restarted = true;
}

QString AlarmSequence::soundFailureText()
{
    return QStringLiteral(" Kein Ton: Der Alarm konnte nicht abgespielt werden.");
}

void AlarmSequence::run()
{
    if (m_running) {
        m_pending = true; // a countdown started during this alarm has run out too
        return;
    }
    m_running = true;
    const auto over = qScopeGuard([this] { m_running = false; });
    do {
        m_pending = false;
        if (ringEndsProgram())
            return;
    } while (m_pending);
}

bool AlarmSequence::ringEndsProgram()
{
    m_restarted = false;
    m_view.enableStartControls();
    m_view.clearRemainingTime();
    m_view.bringBack();
    m_view.showAlarmMessage(m_settings.alarmMessage);
    m_sound.takeSoundFailure(); // only what this alarm's sound does counts
    const Outcome outcome = sound();
    if (outcome == Outcome::ProgramEnding)
        return true; // the window or the tray's menu closed it: nothing more to do
    const bool soundStarted = outcome == Outcome::Sounded;
    if (m_sound.takeSoundFailure())
        m_view.showSoundFailure();
    if (soundStarted && !m_sound.holdStill(kStillnessMs))
        return true; // closed while holding still: the close ends the program
    m_view.endAlarm();
    if (!m_restarted)
        m_view.stopTicks(); // a countdown started during the alarm runs on
    if (!m_settings.quitsAfterAlarm())
        return false;
    m_view.closeForQuit();
    return true;
}

AlarmSequence::Outcome AlarmSequence::sound()
{
    if (m_settings.beepsAtAlarm())
        return beep() ? Outcome::Sounded : Outcome::ProgramEnding;
    if (m_settings.playsSoundFileAtAlarm()) {
        try {
            m_sound.playSoundFile(m_settings.soundFile);
        } catch (const AppError &e) {
            // A sound file that cannot be played does not leave the alarm
            // silent: the tones ring in its place, then the box says why.
            // Once it is confirmed there is nothing to hold still for, and the
            // alarm ends as usual.
            if (!beep())
                return Outcome::ProgramEnding;
            HandlerGuard::report(e.message());
            return Outcome::FileFailed;
        }
    }
    return Outcome::Sounded;
}

bool AlarmSequence::beep()
{
    // The count is taken once; the rest is read anew for each tone.
    return playTones(m_sound, m_settings.beepCount, [this] {
        return Tone{m_settings.beepFrequency, m_settings.beepLength, m_settings.beepPause};
    });
}

bool AlarmSequence::playTones(IAlarmSound &sound, std::int32_t count, const std::function<Tone()> &nextTone)
{
    if (count <= 0)
        return true;
    for (std::int32_t i = 0; i < count; ++i) {
        const Tone tone = nextTone();
        // A tone with neither length nor pause takes no time, and nothing
        // can change the values before the next one asks for them: all the
        // tones left are the same nothing. Ending here keeps a count of two
        // billion from holding the window, deaf to a close, for a minute.
        if (tone.length <= 0 && tone.pause <= 0)
            break;
        if (!sound.playTone(IAlarmSound::toneFrequency(tone.frequency), tone.length))
            return false;
        if (!sound.waitMilliseconds(tone.pause))
            return false;
    }
    return sound.finishTones();
}

bool AlarmSequence::trial(const SettingsForm &form, IAlarmSound &sound,
                          const std::function<void(bool busy)> &showBusy)
{
    const std::int32_t length = IntegerText::parse(form.beepLength);
    const std::int32_t frequency = IntegerText::parse(form.beepFrequency);
    const std::int32_t count = IntegerText::parse(form.beepCount);
    const std::int32_t pause = IntegerText::parse(form.beepPause);

    showBusy(true);
    sound.prepare();
    sound.takeSoundFailure(); // only what this trial sounds counts
    if (form.beepChosen) {
        if (!playTones(sound, count, [&] { return Tone{frequency, length, pause}; }))
            return true; // the program is ending: nothing more to show
    } else if (form.soundFileChosen) {
        sound.playSoundFile(form.soundFile);
    }
    showBusy(false);
    return !sound.takeSoundFailure();
}
