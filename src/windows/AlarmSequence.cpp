#include "windows/AlarmSequence.h"

#include "platform/AppError.h"
#include "platform/HandlerGuard.h"
#include "settings/TimerSettings.h"
#include "sound/IAlarmSound.h"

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

void AlarmSequence::run()
{
    m_running = true;
    m_restarted = false;
    const auto over = qScopeGuard([this] { m_running = false; });

    m_view.enableStartControls();
    m_view.clearRemainingTime();
    m_view.bringBack();
    m_view.showAlarmMessage(m_settings.alarmMessage);
    if (sound())
        m_sound.sleep(kStillnessMs);
    m_view.endCountdown(!m_restarted);
    if (m_settings.quitsAfterAlarm())
        m_view.closeForQuit();
}

bool AlarmSequence::sound()
{
    if (m_settings.beepsAtAlarm()) {
        // The count is taken once; the rest is read anew for each tone.
        const std::int32_t count = m_settings.beepCount;
        for (std::int32_t i = 0; i < count; ++i) {
            m_sound.playTone(IAlarmSound::toneFrequency(m_settings.beepFrequency), m_settings.beepLength);
            m_sound.waitMilliseconds(m_settings.beepPause);
        }
    } else if (m_settings.playsSoundFileAtAlarm()) {
        try {
            m_sound.playSoundFile(m_settings.soundFile);
        } catch (const AppError &e) {
            // Once the box is confirmed there is nothing to hold still for,
            // and the alarm ends as usual.
            HandlerGuard::report(e.message());
            return false;
        }
    }
    return true;
}
