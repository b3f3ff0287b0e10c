#include "sound/sdl/SdlSoundBackend.h"

#include <QtGlobal>

SdlSoundBackend::SdlSoundBackend(IClock &clock) : m_tones(m_device, clock), m_player(m_device) {}

void SdlSoundBackend::beep(std::uint32_t frequency, std::uint32_t duration)
{
    m_tones.beep(frequency, duration);
}

QString SdlSoundBackend::openSoundFile(const QString &path)
{
    m_player.setFileName(path);
    return m_player.load();
}

void SdlSoundBackend::playSoundFile()
{
    m_player.play();
}

bool SdlSoundBackend::takeFailure()
{
    return m_device.takeFailure();
}

extern "C" Q_DECL_EXPORT ISoundBackend *ziehwart_create_sound_backend(IClock *clock)
{
    return clock ? new SdlSoundBackend(*clock) : nullptr;
}
