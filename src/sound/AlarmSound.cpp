#include "sound/AlarmSound.h"

#include "base/AppError.h"
#include "sound/IMediaPlayer.h"
#include "sound/IPortIo.h"
#include "sound/IToneService.h"
#include "sound/SoundFilePlayback.h"
#include "sound/SpeakerDriver.h"
#include "sound/SystemClock.h"

#include <utility>

namespace {

// Today's systems give a user program no access to the speaker's ports, and
// all of them have a tone service; should the port path ever be taken, it
// reads zeros and its writes go nowhere.
class NoSpeakerPorts : public IPortIo {
public:
    std::uint8_t in(std::uint16_t) override { return 0; }
    void out(std::uint16_t, std::uint8_t) override {}
};

} // namespace

struct AlarmSound::Parts : IToneService, IMediaPlayer {
    Parts(IEventPump &events, QStringList moduleLocations)
        : module(std::move(moduleLocations)), speaker(systemHasToneService(), *this, ports, clock, events)
    {
    }

    ISoundBackend *backend() { return module.backend(clock); }

    // The tone service: without the module, a silence of the tone's length.
    void beep(std::uint32_t frequency, std::uint32_t duration) override
    {
        if (ISoundBackend *sound = backend()) {
            sound->beep(frequency, duration);
        } else {
            unheard = true;
            clock.sleep(duration);
        }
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

    SystemClock clock;
    SoundModule module;
    NoSpeakerPorts ports;
    SpeakerDriver speaker;
    QString fileName;
    bool unheard = false;
};

AlarmSound::AlarmSound(IEventPump &events, QStringList moduleLocations)
    : m_parts(std::make_unique<Parts>(events, std::move(moduleLocations)))
{
}

AlarmSound::~AlarmSound() = default;

void AlarmSound::prepare()
{
    m_parts->backend();
}

void AlarmSound::playTone(std::uint16_t frequency, std::int32_t duration)
{
    m_parts->speaker.playTone(frequency, duration);
}

void AlarmSound::waitMilliseconds(std::int32_t ms)
{
    m_parts->speaker.waitMilliseconds(ms);
}

void AlarmSound::playSoundFile(const QString &path)
{
    ::playSoundFile(*m_parts, path);
}

void AlarmSound::sleep(std::uint32_t ms)
{
    m_parts->clock.sleep(ms);
}

bool AlarmSound::takeSoundFailure()
{
    const bool backendFailed = m_parts->module.isLoaded() && m_parts->backend()->takeFailure();
    return std::exchange(m_parts->unheard, false) || backendFailed;
}
