#include "sound/sdl/MixerDevice.h"

#include "sound/sdl/MixerFormat.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstring>
#include <memory>

namespace {

// The device whose sound-finished signal the mixer's hook raises. The hook is
// a plain function called on the audio thread.
std::atomic<MixerDevice *> hookTarget{nullptr};

void forwardSoundFinished(int)
{
    // Runs on the audio thread with the mixer locked: only post.
    if (MixerDevice *device = hookTarget.load())
        QMetaObject::invokeMethod(
            device, [device] { emit device->soundFinished(); }, Qt::QueuedConnection);
}

struct Opening {
    bool opened = false;
    QString error;
};

// Why no device opened: the library's text, or the sound server where SDL
// went on to a driver of the hardware (ALSA) because no sound server could be
// reached, so that the hardware's failure is not the cause.
QString openFailure(const char *error)
{
    const char *current = SDL_GetCurrentAudioDriver();
    const auto isServer = [](const char *driver) {
        return driver && (std::strcmp(driver, "pulseaudio") == 0 || std::strcmp(driver, "pipewire") == 0);
    };
    bool serverBuiltIn = false;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        serverBuiltIn = serverBuiltIn || isServer(SDL_GetAudioDriver(i));
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER") && serverBuiltIn && !isServer(current))
        return QStringLiteral("der Soundserver ist nicht erreichbar");
    return QString::fromUtf8(error);
}

// On the SdlAudioThread.
void openMixer(Opening &opening)
{
    // Without this SDL takes over SIGINT and SIGTERM, and Ctrl+C or a plain
    // kill would no longer end the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // What the sound server's volume controls show for the stream.
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Ziehwart");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Alarm");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "event");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        opening.error = openFailure(SDL_GetError());
        return;
    }
    // No format changes allowed: SDL converts to whatever the hardware takes,
    // so the tones can be computed for exactly this format, and sound decoded
    // for one opening still fits the next.
    if (Mix_OpenAudioDevice(MixerFormat::kSampleRate, AUDIO_S16SYS, MixerFormat::kChannels,
                            MixerFormat::kBufferFrames, nullptr, 0) != 0) {
        opening.error = openFailure(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_ChannelFinished(&forwardSoundFinished);
    opening.opened = true;
}

// On the SdlAudioThread.
void closeMixer()
{
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace

MixerDevice::MixerDevice(std::chrono::milliseconds linger)
{
    m_lingerTimer.setSingleShot(true);
    m_lingerTimer.setInterval(linger);
    connect(&m_lingerTimer, &QTimer::timeout, this, &MixerDevice::closeIfUnused);
}

MixerDevice::~MixerDevice()
{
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
    if (m_users > 0 && --m_users == 0)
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

    // The role and icon of the stream for PulseAudio (and PipeWire's server
    // for its clients), where SDL's driver names the stream but gives it no
    // role: set before the library reads them, on this thread.
    if (qEnvironmentVariableIsEmpty("PULSE_PROP_media.role"))
        qputenv("PULSE_PROP_media.role", "event");
    if (qEnvironmentVariableIsEmpty("PULSE_PROP_application.icon_name"))
        qputenv("PULSE_PROP_application.icon_name", "de.ziehwart.Zieh");
    const auto opening = std::make_shared<Opening>();
    if (!m_thread.run([opening] { openMixer(*opening); }, kServerWait)) {
        // Should it open after all, it is closed again at once.
        m_thread.post([opening] {
            if (opening->opened)
                closeMixer();
        });
        return refuse(QStringLiteral("der Soundserver antwortet nicht"));
    }
    if (!opening->opened)
        return refuse(opening->error);
    hookTarget = this;
    m_open = true;
    m_failedAt.reset();
    m_lastError.clear();
    return true;
}

void MixerDevice::close()
{
    // Unhooked first: closing halts what still plays, and that would call
    // the hook.
    hookTarget = nullptr;
    m_thread.post(&closeMixer);
    m_thread.finish(kCloseWait);
    m_open = false;
}

void MixerDevice::noteStall()
{
    m_soundFailed = true;
    m_stallNotice.sayOnce(
        QStringLiteral("Kein Ton (der Soundserver antwortet nicht); der Alarm bleibt stumm."));
}

bool MixerDevice::refuse(const QString &error)
{
    m_lastError = error;
    m_failedAt = std::chrono::steady_clock::now();
    m_failureNotice.sayOnce(
        QStringLiteral("Kein Audiogerät verfügbar (%1); der Alarm bleibt stumm.").arg(error));
    return false;
}
