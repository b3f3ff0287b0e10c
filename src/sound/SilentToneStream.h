#pragma once

#include "base/IBootClock.h"
#include "sound/IToneStream.h"

#include <chrono>

// A tone stream without sound, for when there is no audio device: it takes
// what is placed in it at the pace of the system's clock, so that an alarm
// that cannot be heard still keeps its rhythm.
class SilentToneStream : public IToneStream {
public:
    explicit SilentToneStream(const IBootClock &clock);

    bool startTones() override;
    void queueTone(std::uint32_t frequency, std::uint32_t duration) override;
    std::uint32_t queuedMs() override;
    void stopTones() override;

private:
    const IBootClock &m_clock;
    std::chrono::milliseconds m_end{0}; // on the clock; 0 when stopped
};
