#pragma once

#include "sound/ISoundBackend.h"
#include "sound/sdl/MixerDevice.h"
#include "sound/sdl/MixerMediaPlayer.h"
#include "sound/sdl/SdlToneService.h"

// The sound module's backend: tones and sound files through SDL2 and
// SDL2_mixer, sharing one audio device.
class SdlSoundBackend : public ISoundBackend {
public:
    explicit SdlSoundBackend(IClock &clock);

    void beep(std::uint32_t frequency, std::uint32_t duration) override;
    QString openSoundFile(const QString &path) override;
    void playSoundFile() override;
    bool takeFailure() override;

private:
    MixerDevice m_device;
    SdlToneService m_tones;
    MixerMediaPlayer m_player;
};
