#include "sound/AlarmSound.h"

#include "base/AppError.h"
#include "base/SystemBootClock.h"
#include "sound/IAlarmWait.h"
#include "sound/SilentToneStream.h"
#include "sound/ToneScheduler.h"

#include <utility>

struct AlarmSound::Parts {
    Parts(IAlarmWait &alarmWait, QStringList moduleLocations)
        : wait(alarmWait), module(std::move(moduleLocations)), scheduler(alarmWait)
    {
    }

    ISoundBackend *backend() { return module.backend(); }

    // A series starts on the audio device; without one it keeps its scheduler
    // on the system's clock.
    void startSeries()
    {
        ISoundBackend *sound = backend();
        if (sound && sound->startTones()) {
            scheduler.start(*sound);
            return;
        }
        unheard = true;
        silence.startTones();
        scheduler.start(silence);
    }

    IAlarmWait &wait;
    SystemBootClock clock;
    SoundModule module;
    SilentToneStream silence{clock};
    ToneScheduler scheduler;
    bool unheard = false;
};

AlarmSound::AlarmSound(IAlarmWait &wait, QStringList moduleLocations)
    : m_parts(std::make_unique<Parts>(wait, std::move(moduleLocations)))
{
}

AlarmSound::~AlarmSound() = default;

void AlarmSound::prepare()
{
    m_parts->backend();
}

bool AlarmSound::playTone(std::uint16_t frequency, std::int32_t duration)
{
    if (!m_parts->scheduler.isRunning())
        m_parts->startSeries();
    return m_parts->scheduler.tone(frequency, duration);
}

bool AlarmSound::waitMilliseconds(std::int32_t ms)
{
    if (!m_parts->scheduler.isRunning())
        m_parts->startSeries();
    return m_parts->scheduler.pause(ms);
}

bool AlarmSound::finishTones()
{
    return m_parts->scheduler.finish();
}

void AlarmSound::playSoundFile(const QString &path)
{
    ISoundBackend *sound = m_parts->backend();
    if (!sound) {
        m_parts->unheard = true;
        return;
    }
    // A file that cannot be opened raises the media layer's message, and
    // nothing plays; a refused start is dropped by the backend itself.
    const QString error = sound->openSoundFile(path);
    if (!error.isEmpty())
        throw AppError(error);
    sound->playSoundFile();
}

bool AlarmSound::holdStill(std::uint32_t ms)
{
    return m_parts->wait.wait(ms, false);
}

bool AlarmSound::takeSoundFailure()
{
    const bool backendFailed = m_parts->module.isLoaded() && m_parts->backend()->takeFailure();
    return std::exchange(m_parts->unheard, false) || backendFailed;
}
