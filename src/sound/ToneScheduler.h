#pragma once

#include <cstdint>

class IAlarmWait;
class IToneStream;

// Schedules a series of tones and pauses on the audio stream's
// clock: every tone and every pause is placed in the stream right after the
// one before, so each lasts exactly its length. The program's thread only has
// to place the next step before the stream runs out: each step returns while
// kLeadMs of it are still queued, so a thread held up that long by a busy
// machine is still in time. While it waits, events are delivered; user input
// only during pauses of more than 1000 ms, once the tone before has ended.
class ToneScheduler {
public:
    explicit ToneScheduler(IAlarmWait &wait);

    // Starts a series on the stream; a series still running is stopped first.
    void start(IToneStream &stream);
    bool isRunning() const { return m_stream != nullptr; }

    // Places a tone and returns once no more than kLeadMs of it are left; no
    // user input meanwhile. A duration below 0 is no tone.
    bool tone(std::uint32_t frequency, std::int32_t duration);
    // Places a silence of ms milliseconds and returns as a tone does; user
    // input is handled meanwhile when ms exceeds 1000, from the moment the
    // silence is playing. A pause of 0 or less returns at once.
    bool pause(std::int32_t ms);
    // Waits until the stream has taken all that was placed and lets it go.
    bool finish();

    // Each step, tone or pause, returns false when the program is ending; the
    // series is stopped then, and whatever is still queued is dropped.

    static constexpr std::uint32_t kLeadMs = 400;
    // The longest stretch waited in one go, so that a close is seen promptly.
    static constexpr std::uint32_t kSliceMs = 50;

private:
    bool waitUntilQueued(std::uint32_t leftMs, bool userInput);

    IAlarmWait &m_wait;
    IToneStream *m_stream = nullptr;
};
