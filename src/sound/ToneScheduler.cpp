/*
 * Places each step in the stream first and then polls how much is still queued, so the rhythm
 * follows the stream and not the thread. A set m_stream marks a running series. The stream is not
 * owned and must outlive it.
 */
#include "sound/ToneScheduler.h"

#include "sound/IAlarmWait.h"
#include "sound/IToneStream.h"

#include <algorithm>

ToneScheduler::ToneScheduler(IAlarmWait &wait) : m_wait(wait) {}

void ToneScheduler::start(IToneStream &stream)
{
    if (m_stream)
        m_stream->stopTones();
    m_stream = &stream;
}

bool ToneScheduler::tone(std::uint32_t frequency, std::int32_t duration)
{
    if (!m_stream || duration <= 0)
        return true;
    m_stream->queueTone(frequency, static_cast<std::uint32_t>(duration));
    return waitUntilQueued(kLeadMs, false);
}

bool ToneScheduler::pause(std::int32_t ms)
{
    if (!m_stream || ms <= 0)
        return true;
    const auto silence = static_cast<std::uint32_t>(ms);
    // After a tone that left 400 ms queued, pause(1500) makes it 1900: input stays shut down to
    // 1500, then is let in down to 400.
    m_stream->queueTone(0, silence);
    if (ms <= 1000)
        return waitUntilQueued(kLeadMs, false);
    // User input only once the tone before has been heard to its end.
    return waitUntilQueued(silence, false) && waitUntilQueued(kLeadMs, true);
}

bool ToneScheduler::finish()
{
    if (!m_stream)
        return true;
    const bool over = waitUntilQueued(0, false);
    // The wait has already stopped and cleared the stream if the program is ending.
    if (m_stream) {
        m_stream->stopTones();
        m_stream = nullptr;
    }
    return over;
}

bool ToneScheduler::waitUntilQueued(std::uint32_t leftMs, bool userInput)
{
    for (;;) {
        const std::uint32_t queued = m_stream->queuedMs();
        if (queued <= leftMs)
            return true;
        if (!m_wait.wait(std::min(queued - leftMs, kSliceMs), userInput)) {
            m_stream->stopTones();
            m_stream = nullptr;
            return false;
        }
    }
}
