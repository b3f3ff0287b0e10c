#pragma once

#include "sound/IClock.h"
#include "sound/IToneService.h"

#include <cstdint>
#include <vector>

class MixerDevice;

// The tone service: a square wave of the given frequency for exactly the
// given duration, played on the mixer's tone channel; beep() returns when
// the tone has sounded. The wave is faded in and out over a few milliseconds
// so that it does not click.
//
// A frequency of 0, or one at or above half the sample rate (which the device
// cannot reproduce), is a silence of the given duration. Where no audio device
// can be opened the tone is silent too but still lasts its duration, so that
// the alarm keeps its timing.
class SdlToneService : public IToneService {
public:
    static constexpr std::int16_t kAmplitude = 9000;
    static constexpr std::uint32_t kFadeMs = 3;
    // A longer tone is played as consecutive pieces of this length; between
    // two pieces the device may insert up to one buffer of silence.
    static constexpr std::uint32_t kPieceMs = 10'000;

    SdlToneService(MixerDevice &device, IClock &clock);

    void beep(std::uint32_t frequency, std::uint32_t duration) override;

    // The samples of frames [first, first + count) of a tone of totalFrames
    // frames, interleaved for the device's channels.
    static std::vector<std::int16_t> renderTone(std::uint32_t frequency, std::uint64_t totalFrames,
                                                std::uint64_t first, std::uint64_t count);

private:
    void playPiece(std::vector<std::int16_t> &samples);

    MixerDevice &m_device;
    IClock &m_clock;
};
