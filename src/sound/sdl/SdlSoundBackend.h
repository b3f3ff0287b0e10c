#pragma once

#include "sound/ISoundBackend.h"
#include "sound/sdl/MixerDevice.h"
#include "sound/sdl/MixerMediaPlayer.h"
#include "sound/sdl/MixerToneTrack.h"

// The sound module's backend: tones and sound files through SDL2 and
// SDL2_mixer, sharing one audio device.
class SdlSoundBackend : public ISoundBackend {
public:
    // decoder: the path of zieh-sound-decode.
    explicit SdlSoundBackend(const QString &decoder);

    IToneStream &tones() override { return m_tones; }
    QString playSoundFile(const QString &path) override;
    bool takeFailure() override;

private:
    MixerDevice m_device;
    MixerToneTrack m_tones;
    MixerMediaPlayer m_player;
};
