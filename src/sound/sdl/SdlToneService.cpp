#include "sound/sdl/SdlToneService.h"

#include "sound/sdl/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace {

constexpr std::uint64_t kRate = MixerDevice::kSampleRate;

std::uint64_t framesFor(std::uint64_t ms)
{
    return (ms * kRate + 500) / 1000;
}

} // namespace

SdlToneService::SdlToneService(MixerDevice &device, IClock &clock) : m_device(device), m_clock(clock) {}

void SdlToneService::beep(std::uint32_t frequency, std::uint32_t duration)
{
    if (duration == 0)
        return;
    if (!m_device.acquire()) {
        m_clock.sleep(duration);
        return;
    }

    const std::uint64_t totalFrames = framesFor(duration);
    const std::uint64_t pieceFrames = framesFor(kPieceMs);
    for (std::uint64_t first = 0; first < totalFrames; first += pieceFrames) {
        std::vector<std::int16_t> samples =
            renderTone(frequency, totalFrames, first, std::min(pieceFrames, totalFrames - first));
        playPiece(samples);
    }
    m_device.release();
}

std::vector<std::int16_t> SdlToneService::renderTone(std::uint32_t frequency, std::uint64_t totalFrames,
                                                     std::uint64_t first, std::uint64_t count)
{
    std::vector<std::int16_t> samples(count * MixerDevice::kChannels, 0);
    if (frequency == 0 || 2 * std::uint64_t{frequency} >= kRate)
        return samples;

    const std::uint64_t fadeFrames = std::min(framesFor(kFadeMs), totalFrames / 2);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t n = first + i;
        // Half periods elapsed since the start: exact for any whole frequency,
        // so the wave keeps its pitch over any length.
        const bool high = (2 * n * frequency / kRate) % 2 == 0;
        const std::uint64_t edge = std::min(n, totalFrames - 1 - n);
        const double gain = edge < fadeFrames ? double(edge + 1) / double(fadeFrames + 1) : 1.0;
        const auto value = static_cast<std::int16_t>((high ? kAmplitude : -kAmplitude) * gain);
        std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(i * MixerDevice::kChannels),
                    MixerDevice::kChannels, value);
    }
    return samples;
}

void SdlToneService::playPiece(std::vector<std::int16_t> &samples)
{
    const auto pieceMs = static_cast<std::uint32_t>(samples.size() / MixerDevice::kChannels * 1000 / kRate);
    // How long past its end a piece may still be reported as playing before
    // the device is taken to be stuck.
    constexpr std::uint32_t kStallMs = 2000;
    constexpr std::uint32_t kPollMs = 1;

    Mix_Chunk *chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8 *>(samples.data()),
                                         static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    if (!chunk || Mix_PlayChannel(MixerDevice::kToneChannel, chunk, 0) < 0) {
        if (chunk)
            Mix_FreeChunk(chunk);
        m_clock.sleep(pieceMs);
        return;
    }
    // The mixer runs up to a buffer ahead of what is heard, so it is done
    // with the piece a little before its time is up: wait for both, so that
    // the piece has sounded for its whole length when this returns.
    const std::uint32_t started = m_clock.tickCount();
    for (;;) {
        const std::uint32_t spent = m_clock.tickCount() - started;
        const bool playing = Mix_Playing(MixerDevice::kToneChannel) != 0;
        if ((!playing && spent >= pieceMs) || spent > pieceMs + kStallMs)
            break;
        m_clock.sleep(spent < pieceMs ? pieceMs - spent : kPollMs);
    }
    Mix_HaltChannel(MixerDevice::kToneChannel);
    // A chunk from Mix_QuickLoad_RAW does not own its samples.
    Mix_FreeChunk(chunk);
}
