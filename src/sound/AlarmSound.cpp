/*
 * Routes the alarm's tones and sound files to the sound module and falls back to a silent stream
 * when it cannot sound. The first tone or pause opens a series on one of the two streams, and
 * later ones join it until the scheduler stops running.
 */
#include "sound/AlarmSound.h"

#include "base/AppError.h"
#include "sound/IAlarmWait.h"

#include <utility>

AlarmSound::AlarmSound(IAlarmWait &wait, QStringList moduleLocations)
    : m_wait(wait), m_module(std::move(moduleLocations)), m_scheduler(wait)
{
}

void AlarmSound::startSeriesIfNone()
{
    if (m_scheduler.isRunning())
        return;
    ISoundBackend *sound = m_module.backend();
    if (sound && sound->tones().startTones()) {
        m_scheduler.start(sound->tones());
        return;
    }
    m_unheard = true;
    m_silence.startTones();
    m_scheduler.start(m_silence);
}

void AlarmSound::prepare()
{
    m_module.backend();
}

bool AlarmSound::playTone(std::uint16_t frequency, std::int32_t duration)
{
    startSeriesIfNone();
    return m_scheduler.tone(frequency, duration);
}

bool AlarmSound::waitMilliseconds(std::int32_t ms)
{
    startSeriesIfNone();
    return m_scheduler.pause(ms);
}

bool AlarmSound::finishTones()
{
    return m_scheduler.finish();
}

void AlarmSound::playSoundFile(const QString &path)
{
    ISoundBackend *sound = m_module.backend();
    if (!sound) {
        m_unheard = true;
        return;
    }
    // A file that cannot be opened raises the media layer's message, and
    // nothing plays; a refused start is dropped by the backend itself.
    if (const QString error = sound->playSoundFile(path); !error.isEmpty())
        throw AppError(error);
}

bool AlarmSound::holdStill(std::uint32_t ms)
{
    return m_wait.wait(ms, false);
}

bool AlarmSound::takeSoundFailure()
{
    // The isLoaded test comes first so that asking does not load the module. The backend is asked
    // before the return, since || would skip it when m_unheard is set and leave its failure for
    // the next call.
    const bool backendFailed = m_module.isLoaded() && m_module.backend()->takeFailure();
    return std::exchange(m_unheard, false) || backendFailed;
}
