#include "sound/sdl/MixerMediaPlayer.h"

#include "sound/sdl/MixerDevice.h"
#include "sound/sdl/SoundFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

MixerMediaPlayer::MixerMediaPlayer(MixerDevice &device, const QString &decoder)
    : m_device(device), m_decoder(decoder)
{
    connect(&m_device, &MixerDevice::soundFinished, this, &MixerMediaPlayer::onSoundFinished);
}

MixerMediaPlayer::~MixerMediaPlayer()
{
    close();
}

QString MixerMediaPlayer::load(const QString &path)
{
    close();

    // The file is looked at first: nothing decodes a file that cannot be
    // played, and no device is opened for it.
    const SoundFile file(path);
    if (!file.isOpen())
        return file.error();
    SoundFile::Decoded decoded = file.decode(m_decoder);
    if (decoded.samples.isEmpty())
        return decoded.error;
    // The device is opened here so that its absence is said at once; the
    // linger keeps it open for the play() that normally follows.
    if (!m_device.acquire())
        return QStringLiteral("Es ist kein Audiogerät verfügbar (%1)").arg(m_device.lastError());
    m_device.release();
    m_samples = std::move(decoded.samples);
    return QString();
}

void MixerMediaPlayer::play()
{
    // A sound still playing is ended; the linger keeps the device open for
    // this one.
    stopSound();
    if (m_samples.isEmpty() || !m_device.acquire())
        return;
    m_chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8 *>(m_samples.data()), Uint32(m_samples.size()));
    m_channel = m_chunk ? Mix_PlayChannel(-1, m_chunk, 0) : -1;
    if (m_channel >= 0)
        return;
    m_device.noteFailure();
    if (m_chunk)
        stopSound();
    else
        m_device.release();
}

void MixerMediaPlayer::close()
{
    stopSound();
    m_samples.clear();
}

void MixerMediaPlayer::onSoundFinished()
{
    // The notice is queued: a newer play() may have started meanwhile.
    if (m_chunk && !Mix_Playing(m_channel))
        stopSound();
}

void MixerMediaPlayer::stopSound()
{
    if (!m_chunk)
        return;
    if (m_channel >= 0)
        Mix_HaltChannel(m_channel);
    Mix_FreeChunk(m_chunk);
    m_chunk = nullptr;
    m_channel = -1;
    m_device.release();
}
