#include "sound/sdl/MixerToneTrack.h"

#include "sound/sdl/MixerDevice.h"
#include "sound/sdl/MixerFormat.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint64_t kRate = MixerFormat::kSampleRate;

std::uint64_t framesFor(std::uint64_t ms)
{
    return (ms * kRate + 500) / 1000;
}

} // namespace

MixerToneTrack::MixerToneTrack(MixerDevice &device) : m_device(device) {}

MixerToneTrack::~MixerToneTrack()
{
    stopTones();
}

bool MixerToneTrack::startTones()
{
    bool newStream = false;
    if (!m_holdsDevice) {
        newStream = !m_device.isOpen();
        if (!m_device.acquire())
            return false;
        m_holdsDevice = true;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_tones.clear();
        // The lead-in is queued silence: the first tone is placed after it.
        m_queuedEnd = newStream ? framesFor(kLeadInMs) : 0;
        m_taken = 0;
        m_takenAt = std::chrono::steady_clock::now();
    }
    // Set anew for each series: the mixer forgets it when the device closes.
    Mix_SetPostMix(
        [](void *track, Uint8 *stream, int length) {
            static_cast<MixerToneTrack *>(track)->mixIn(reinterpret_cast<std::int16_t *>(stream),
                                                        std::uint64_t(length / MixerFormat::kFrameBytes));
        },
        this);
    return true;
}

void MixerToneTrack::queueTone(std::uint32_t frequency, std::uint32_t duration)
{
    const std::lock_guard lock(m_mutex);
    // After a dry spell the tone begins with the next frames taken.
    const std::uint64_t start = std::max(m_queuedEnd, m_taken);
    const std::uint64_t frames = framesFor(duration);
    if (frequency != 0 && 2 * std::uint64_t{frequency} < kRate && frames > 0)
        m_tones.push_back({frequency, start, frames});
    m_queuedEnd = start + frames;
}

std::uint32_t MixerToneTrack::queuedMs()
{
    std::unique_lock lock(m_mutex);
    if (!m_holdsDevice || m_queuedEnd <= m_taken)
        return 0;
    if (std::chrono::steady_clock::now() - m_takenAt > kStallLimit) {
        m_tones.clear();
        m_queuedEnd = m_taken;
        lock.unlock();
        m_device.noteStall();
        return 0;
    }
    const std::uint64_t ms = ((m_queuedEnd - m_taken) * 1000 + kRate - 1) / kRate;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, std::numeric_limits<std::uint32_t>::max()));
}

void MixerToneTrack::stopTones()
{
    if (!m_holdsDevice)
        return;
    // Once this returns the hook runs no more (the mixer locks the device):
    // what is still queued goes unheard, and the next start clears it.
    Mix_SetPostMix(nullptr, nullptr);
    m_holdsDevice = false;
    m_device.release();
}

std::int16_t MixerToneTrack::toneSample(std::uint32_t frequency, std::uint64_t totalFrames, std::uint64_t n)
{
    // Half periods elapsed since the start: exact for any whole frequency,
    // so the wave keeps its pitch over any length.
    const bool high = (2 * n * frequency / kRate) % 2 == 0;
    const std::uint64_t fadeFrames = std::min(framesFor(kFadeMs), totalFrames / 2);
    const std::uint64_t edge = std::min(n, totalFrames - 1 - n);
    const double gain = edge < fadeFrames ? double(edge + 1) / double(fadeFrames + 1) : 1.0;
    return static_cast<std::int16_t>((high ? kAmplitude : -kAmplitude) * gain);
}

void MixerToneTrack::mixIn(std::int16_t *samples, std::uint64_t frames)
{
    const std::lock_guard lock(m_mutex);
    const std::uint64_t first = m_taken;
    m_taken += frames;
    m_takenAt = std::chrono::steady_clock::now();
    while (!m_tones.empty()) {
        const Tone &tone = m_tones.front();
        const std::uint64_t from = std::max(tone.start, first);
        const std::uint64_t to = std::min(tone.start + tone.frames, m_taken);
        for (std::uint64_t frame = from; frame < to; ++frame) {
            const int value = toneSample(tone.frequency, tone.frames, frame - tone.start);
            std::int16_t *out = samples + (frame - first) * MixerFormat::kChannels;
            for (int channel = 0; channel < MixerFormat::kChannels; ++channel)
                out[channel] = static_cast<std::int16_t>(std::clamp(out[channel] + value, -32768, 32767));
        }
        if (tone.start + tone.frames > m_taken)
            break; // goes on in the next frames
        m_tones.pop_front();
    }
}
