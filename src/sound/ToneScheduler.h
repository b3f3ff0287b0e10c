#pragma once

#include <cstdint>

class IAlarmWait;
class IToneStream;

// Schedules a series of tones and pauses on the audio stream's clock. The
// program's thread only has to place the next step before the stream runs
// out: each step returns while kLeadMs of it are still queued, so a thread
// held up that long by a busy machine is still in time. While it waits,
// events are delivered; user input only during pauses of more than 1000 ms,
// once the tone before has ended. Each step returns false when the program is
// ending; the series is stopped then, and what is still queued is dropped.
class ToneScheduler {
public:
    explicit ToneScheduler(IAlarmWait &wait);

    // Starts a series on the stream; a series still running is stopped first.
    void start(IToneStream &stream);
    bool isRunning() const { return m_stream != nullptr; }

    // A duration below 0 is no tone.
    bool tone(std::uint32_t frequency, std::int32_t duration);
    // A pause of 0 or less returns at once.
    bool pause(std::int32_t ms);
    // Waits until the stream has taken all that was placed and lets it go.
    bool finish();

    static constexpr std::uint32_t kLeadMs = 400;
    // The longest stretch waited in one go, so that a close is seen promptly.
    static constexpr std::uint32_t kSliceMs = 50;

private:
    bool waitUntilQueued(std::uint32_t leftMs, bool userInput);

    IAlarmWait &m_wait;
    IToneStream *m_stream = nullptr;
};
