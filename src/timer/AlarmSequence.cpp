#include "timer/AlarmSequence.h"

#include "base/AppError.h"
#include "base/HandlerGuard.h"
#include "settings/TimerSettings.h"
#include "sound/IAlarmSound.h"
#include "timer/BeepRepeater.h"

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
    return BeepRepeater::play(m_sound, m_settings.beepCount, [this] {
        return BeepRepeater::Tone{m_settings.beepFrequency, m_settings.beepLength, m_settings.beepPause};
    });
}
