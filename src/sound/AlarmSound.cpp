#include "sound/AlarmSound.h"

#include "base/AppError.h"
#include "sound/IAlarmWait.h"
#include "sound/IMediaPlayer.h"
#include "sound/SilentToneStream.h"
#include "sound/SoundFilePlayback.h"
#include "sound/SystemClock.h"
#include "sound/ToneScheduler.h"

#include <utility>

struct AlarmSound::Parts : IMediaPlayer {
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

    // The media player.
    void setFileName(const QString &path) override { fileName = path; }
    void open() override
    {
        if (ISoundBackend *sound = backend()) {
            const QString error = sound->openSoundFile(fileName);
            if (!error.isEmpty())
                throw AppError(error);
        }
    }
    void play() override
    {
        if (ISoundBackend *sound = backend())
            sound->playSoundFile();
        else
            unheard = true;
    }

    IAlarmWait &wait;
    SystemClock clock;
    SoundModule module;
    SilentToneStream silence{clock};
    ToneScheduler scheduler;
    QString fileName;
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

bool AlarmSound::isModuleLoaded() const
{
    return m_parts->module.isLoaded();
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
    ::playSoundFile(*m_parts, path);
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
