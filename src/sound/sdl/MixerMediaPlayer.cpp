#include "sound/sdl/MixerMediaPlayer.h"

#include "sound/sdl/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QFile>

const QString MixerMediaPlayer::kUnknownError = QStringLiteral("Unbekannter Fehler-Code");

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

    // The mixer's decoders are ready only while the device is open.
    if (!m_device.acquire())
        return m_device.lastError().isEmpty() ? kUnknownError : m_device.lastError();
    SDL_ClearError();
    m_music = Mix_LoadMUS(QFile::encodeName(m_fileName).constData());
    const QString error = m_music ? QString() : QString::fromUtf8(Mix_GetError());
    // The linger keeps the device open for the play() that normally follows.
    m_device.release();

    if (!m_music)
        return error.isEmpty() ? kUnknownError : error;
    return QString();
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
