#pragma once

#include "sound/IClock.h"
#include "sound/IToneStream.h"

// A tone stream without sound, for when there is no audio device: it takes
// what is placed in it at the pace of the system's clock, so that an alarm
// that cannot be heard still keeps its rhythm.
class SilentToneStream : public IToneStream {
public:
    explicit SilentToneStream(IClock &clock);

    bool startTones() override;
    void queueTone(std::uint32_t frequency, std::uint32_t duration) override;
    std::uint32_t queuedMs() override;
    void stopTones() override;

private:
    IClock &m_clock;
    std::uint32_t m_end = 0; // on the clock's tick counter
    bool m_running = false;
};
