#include "sound/AlarmSound.h"

#include "sound/IPortIo.h"
#include "sound/SoundFilePlayback.h"
#include "sound/SpeakerDriver.h"
#include "sound/SystemClock.h"
#include "sound/sdl/MixerDevice.h"
#include "sound/sdl/MixerMediaPlayer.h"
#include "sound/sdl/SdlToneService.h"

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

struct AlarmSound::Devices {
    explicit Devices(IEventPump &events)
        : toneService(device, clock), player(device),
          speaker(systemHasToneService(), toneService, ports, clock, events)
    {
    }

    SystemClock clock;
    MixerDevice device;
    SdlToneService toneService;
    NoSpeakerPorts ports;
    MixerMediaPlayer player;
    SpeakerDriver speaker;
};

AlarmSound::AlarmSound(IEventPump &events)
    : m_devices(std::make_unique<Devices>(events))
{
}

AlarmSound::~AlarmSound() = default;

void AlarmSound::playTone(std::uint16_t frequency, std::int32_t duration)
{
    m_devices->speaker.playTone(frequency, duration);
}

void AlarmSound::waitMilliseconds(std::int32_t ms)
{
    m_devices->speaker.waitMilliseconds(ms);
}

void AlarmSound::playSoundFile(const QString &path)
{
    ::playSoundFile(m_devices->player, path);
}

bool AlarmSound::takeSoundFailure()
{
    return m_devices->device.takeFailure();
}

void AlarmSound::sleep(std::uint32_t ms)
{
    m_devices->clock.sleep(ms);
}
