/*
 * Hands the calls on to the tone track and the sound-file player, and reports the failures noted
 * on the device they share.
 */
#include "sound/sdl/SdlSoundBackend.h"

#include <QtGlobal>

// The device must stay declared before the track and the player: both keep a reference to it and
// still release it in their destructors.
SdlSoundBackend::SdlSoundBackend() : m_tones(m_device), m_player(m_device) {}

bool SdlSoundBackend::startTones()
{
    return m_tones.startTones();
}

void SdlSoundBackend::queueTone(std::uint32_t frequency, std::uint32_t duration)
{
    m_tones.queueTone(frequency, duration);
}

std::uint32_t SdlSoundBackend::queuedMs()
{
    return m_tones.queuedMs();
}

void SdlSoundBackend::stopTones()
{
    m_tones.stopTones();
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

// C linkage keeps the symbol's name unmangled; the caller owns the new object.
extern "C" Q_DECL_EXPORT ISoundBackend *ziehwart_create_sound_backend()
{
    return new SdlSoundBackend;
}
