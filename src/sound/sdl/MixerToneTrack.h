#pragma once

#include "sound/IToneStream.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>

class MixerDevice;

// The tone stream of the mixer: square waves written into the mixer's output
// as the device takes it (SDL2_mixer's post-mix hook, on the audio thread).
// The wave is faded in and out over kFadeMs so that it does not click. A
// frequency at or above half the sample rate, which the device cannot
// reproduce, is a silence. The device is held from startTones() to
// stopTones(); the members are for the GUI thread.
//
// On a device that startTones() has just opened, the series begins with
// kLeadInMs of silence: a sound server taking a new stream on can lose its
// first milliseconds (PulseAudio, rewinding its sink to fit the stream in,
// lost up to 20 ms), and these must not be the first tone's.
//
// A device that takes nothing for kStallLimit while sound is queued (a sound
// server that stops answering; one that wakes an idle sink takes up to 2 s)
// is noted on the device, and what is queued is dropped, so that the series
// goes on without waiting for it.
class MixerToneTrack : public IToneStream {
public:
    static constexpr std::int16_t kAmplitude = 9000;
    static constexpr std::uint32_t kFadeMs = 3;
    static constexpr std::uint32_t kLeadInMs = 40;
    static constexpr std::chrono::milliseconds kStallLimit{5000};

    explicit MixerToneTrack(MixerDevice &device);
    ~MixerToneTrack() override;

    bool startTones() override;
    void queueTone(std::uint32_t frequency, std::uint32_t duration) override;
    std::uint32_t queuedMs() override;
    void stopTones() override;

    // The sample at frame n of a tone of totalFrames frames.
    static std::int16_t toneSample(std::uint32_t frequency, std::uint64_t totalFrames, std::uint64_t n);

private:
    struct Tone {
        std::uint32_t frequency;
        std::uint64_t start; // the stream's frame it begins at
        std::uint64_t frames;
    };

    // The post-mix hook: adds the tones to the frames the device takes next.
    void mixIn(std::int16_t *samples, std::uint64_t frames);

    MixerDevice &m_device;
    bool m_holdsDevice = false;
    std::mutex m_mutex; // the audio thread reads what the GUI thread places
    std::deque<Tone> m_tones;
    std::uint64_t m_queuedEnd = 0;                   // the frame where the placed sound ends
    std::uint64_t m_taken = 0;                       // the frames the device has taken
    std::chrono::steady_clock::time_point m_takenAt; // when it last took some
};
