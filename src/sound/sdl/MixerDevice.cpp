#include "sound/sdl/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

namespace {

// The device whose music-finished signal the mixer's hook raises. The hook is
// a plain function called on the audio thread.
std::atomic<MixerDevice *> hookTarget{nullptr};

} // namespace

MixerDevice::MixerDevice(std::chrono::milliseconds linger, QObject *parent)
    : QObject(parent), m_linger(linger)
{
    m_lingerTimer.setSingleShot(true);
    m_lingerTimer.setInterval(m_linger);
    connect(&m_lingerTimer, &QTimer::timeout, this, &MixerDevice::closeIfUnused);
}

MixerDevice::~MixerDevice()
{
    m_lingerTimer.stop();
    if (m_open)
        close();
}

bool MixerDevice::acquire()
{
    if (!m_open && !open()) {
        m_soundFailed = true;
        return false;
    }
    m_lingerTimer.stop();
    ++m_users;
    return true;
}

void MixerDevice::release()
{
    if (m_users == 0)
        return;
    if (--m_users > 0)
        return;
    if (m_linger.count() <= 0)
        close();
    else
        m_lingerTimer.start();
}

void MixerDevice::closeIfUnused()
{
    m_lingerTimer.stop();
    if (m_open && m_users == 0)
        close();
}

bool MixerDevice::open()
{
    using Clock = std::chrono::steady_clock;
    if (m_failedAt && Clock::now() - *m_failedAt < kRetryPause)
        return false;

    // Without this SDL takes over SIGINT and SIGTERM, and Ctrl+C or a plain
    // kill would no longer end the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return refuse(QString::fromUtf8(SDL_GetError()));
    // No format changes allowed: SDL converts to whatever the hardware takes,
    // so the tones can be computed for exactly this format, and music loaded
    // for one opening still fits the next.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
        const QString error = QString::fromUtf8(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return refuse(error);
    }
    hookTarget = this;
    Mix_HookMusicFinished(&MixerDevice::forwardMusicFinished);

    m_open = true;
    m_failedAt.reset();
    m_lastError.clear();
    return true;
}

void MixerDevice::close()
{
    // Unhooked first: closing halts music, and that would call the hook.
    Mix_HookMusicFinished(nullptr);
    hookTarget = nullptr;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

bool MixerDevice::refuse(const QString &error)
{
    m_lastError = error;
    m_failedAt = std::chrono::steady_clock::now();
    m_failureNotice.sayOnce(
        QStringLiteral("Kein Audiogerät verfügbar (%1); der Alarm bleibt stumm.").arg(error));
    return false;
}

void MixerDevice::forwardMusicFinished()
{
    // Runs on the audio thread with the mixer locked: only post.
    if (MixerDevice *device = hookTarget.load())
        QMetaObject::invokeMethod(
            device, [device] { emit device->musicFinished(); }, Qt::QueuedConnection);
}
