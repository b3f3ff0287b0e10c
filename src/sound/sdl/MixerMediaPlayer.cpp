#include "sound/sdl/MixerMediaPlayer.h"

#include "sound/sdl/MediaErrors.h"
#include "sound/sdl/MixerDevice.h"
#include "sound/sdl/SoundFileSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

MixerMediaPlayer::MixerMediaPlayer(MixerDevice &device, const QString &decoder, QObject *parent)
    : QObject(parent), m_device(device), m_decoder(decoder)
{
    connect(&m_device, &MixerDevice::soundFinished, this, &MixerMediaPlayer::onSoundFinished);
}

MixerMediaPlayer::~MixerMediaPlayer()
{
    close();
}

void MixerMediaPlayer::setFileName(const QString &path)
{
    m_fileName = path;
}

QString MixerMediaPlayer::load()
{
    close();

    // The file is looked at first: nothing decodes a file that cannot be
    // played, and no device is opened for it.
    const SoundFileSource source(m_fileName);
    if (!source.isOpen())
        return source.error();
    SoundDecoder::Result decoded = m_decoder.decode(source, m_fileName);
    if (decoded.samples.isEmpty())
        return decoded.error;
    // The device is opened here so that its absence is said at once; the
    // linger keeps it open for the play() that normally follows.
    if (!m_device.acquire())
        return MediaErrors::noAudioDevice(m_device.lastError());
    m_device.release();
    m_samples = std::move(decoded.samples);
    return QString();
}

void MixerMediaPlayer::play()
{
    if (m_samples.isEmpty())
        return;
    stopSound();
    if (!m_holdsDevice) {
        if (!m_device.acquire())
            return;
        m_holdsDevice = true;
    }
    m_chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8 *>(m_samples.data()), Uint32(m_samples.size()));
    m_channel = m_chunk ? Mix_PlayChannel(-1, m_chunk, 0) : -1;
    if (m_channel < 0) {
        m_device.noteFailure();
        stopSound();
        releaseDevice();
    }
}

void MixerMediaPlayer::close()
{
    stopSound();
    releaseDevice();
    m_samples.clear();
}

void MixerMediaPlayer::onSoundFinished()
{
    // The notice is queued: a newer play() may have started meanwhile.
    if (m_chunk && !Mix_Playing(m_channel)) {
        stopSound();
        releaseDevice();
    }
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
}

void MixerMediaPlayer::releaseDevice()
{
    if (!m_holdsDevice)
        return;
    m_holdsDevice = false;
    m_device.release();
}
