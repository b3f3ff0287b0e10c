#pragma once

// The format the audio device is opened with (SDL converts when the hardware
// wants another), which the decoded sound files come in too: 16-bit signed
// samples in the machine's byte order.
namespace MixerFormat {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;
// A buffer of 50 ms, large enough that a busy desktop does not starve the
// device: tones are placed in the stream ahead of time, so the buffer costs
// them no precision. 2205 frames are exactly 50 ms: SDL's disk driver paces
// itself by whole milliseconds a buffer, so recordings made with it keep real
// time.
inline constexpr int kBufferFrames = 2205;
inline constexpr int kFrameBytes = kChannels * 2;

} // namespace MixerFormat
