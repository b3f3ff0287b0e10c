#include "sound/sdl/MixerMediaPlayer.h"

#include "sound/sdl/MediaErrors.h"
#include "sound/sdl/MixerDevice.h"
#include "sound/sdl/SoundFileSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

MixerMediaPlayer::MixerMediaPlayer(MixerDevice &device, QObject *parent) : QObject(parent), m_device(device)
{
    connect(&m_device, &MixerDevice::musicFinished, this, &MixerMediaPlayer::onMusicFinished);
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

    // The file is looked at first: no device is opened for a file that
    // cannot be played.
    SoundFileSource source(m_fileName);
    if (!source.isOpen())
        return source.error();
    // The mixer's decoders are ready only while the device is open.
    if (!m_device.acquire())
        return MediaErrors::noAudioDevice(m_device.lastError());
    m_music = Mix_LoadMUSType_RW(source.take(), source.typeGuess(), SDL_TRUE);
    // The linger keeps the device open for the play() that normally follows.
    m_device.release();

    // The file opened as a regular file of a fitting size: what the decoders
    // refuse is its content.
    return m_music ? QString() : MediaErrors::unknownFormat(m_fileName);
}

void MixerMediaPlayer::play()
{
    if (!m_music)
        return;
    if (!m_holdsDevice) {
        if (!m_device.acquire())
            return;
        m_holdsDevice = true;
    }
    if (Mix_PlayMusic(m_music, 0) != 0) {
        m_device.noteFailure();
        releaseDevice();
    }
}

void MixerMediaPlayer::close()
{
    if (m_music) {
        // Freeing halts the music if it still plays.
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    releaseDevice();
}

void MixerMediaPlayer::onMusicFinished()
{
    // The notice is queued: a newer play() may have started meanwhile.
    if (m_holdsDevice && !Mix_PlayingMusic())
        releaseDevice();
}

void MixerMediaPlayer::releaseDevice()
{
    if (!m_holdsDevice)
        return;
    m_holdsDevice = false;
    m_device.release();
}
