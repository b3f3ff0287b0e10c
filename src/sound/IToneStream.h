#pragma once

#include <cstdint>

// An audio stream that tones are placed in back to back, so that their
// lengths and the silences between them are exact to the sample however late
// the program's own thread runs. Its clock is what it has taken so far.
class IToneStream {
public:
    virtual ~IToneStream() = default;
    // Gets the stream ready for a series of tones; false when it cannot be
    // (no audio device): then nothing is placed.
    virtual bool startTones() = 0;
    // Places a square wave of the frequency for the duration (ms) after what
    // is queued, or at once when the stream has run dry; a frequency of 0 is
    // a silence.
    virtual void queueTone(std::uint32_t frequency, std::uint32_t duration) = 0;
    // The milliseconds of placed sound the stream has still to take.
    virtual std::uint32_t queuedMs() = 0;
    // Drops what is still queued and lets the stream go.
    virtual void stopTones() = 0;
};
