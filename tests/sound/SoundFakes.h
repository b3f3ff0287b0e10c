#pragma once

#include "sound/IAlarmWait.h"
#include "sound/IToneStream.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// A tone stream that records what is placed in it and takes it only when told
// (take()); one that refuses does not start, as without an audio device.
class FakeToneStream : public IToneStream {
public:
    struct Placed {
        std::uint32_t frequency;
        std::uint32_t duration;
        bool operator==(const Placed &) const = default;
    };

    bool startTones() override
    {
        ++starts;
        running = !refuses;
        return running;
    }
    void queueTone(std::uint32_t frequency, std::uint32_t duration) override
    {
        placed.push_back({frequency, duration});
        queued += duration;
    }
    std::uint32_t queuedMs() override { return queued; }
    void stopTones() override
    {
        ++stops;
        running = false;
        queued = 0;
    }
    void take(std::uint32_t ms) { queued -= std::min(queued, ms); }

    std::vector<Placed> placed;
    std::uint32_t queued = 0;
    int starts = 0;
    int stops = 0;
    bool running = false;
    bool refuses = false;
};

// Waits by letting a fake stream take what was asked for (plus an extra delay
// of its own, as a late thread would), recording each wait.
class RecordingWait : public IAlarmWait {
public:
    struct Call {
        std::uint32_t ms;
        bool userInput;
        std::uint32_t queuedBefore;
    };

    explicit RecordingWait(FakeToneStream &stream, std::uint32_t lateMs = 0)
        : m_stream(stream), m_late(lateMs)
    {
    }

    bool wait(std::uint32_t ms, bool userInput) override
    {
        calls.push_back({ms, userInput, m_stream.queued});
        if (onWait)
            onWait();
        m_stream.take(ms + m_late);
        return !ending;
    }

    std::vector<Call> calls;
    std::function<void()> onWait;
    bool ending = false;

private:
    FakeToneStream &m_stream;
    std::uint32_t m_late;
};

// The alarm's wait on a plain Qt event loop, for tests without widgets:
// events are delivered meanwhile; whether user input was allowed is recorded.
// Each wait may be followed by a sleep of its own, as a busy machine would.
class LoopWait : public IAlarmWait {
public:
    bool wait(std::uint32_t ms, bool userInput) override
    {
        withInput.push_back(userInput);
        QEventLoop loop;
        bool waitedOut = false;
        QTimer::singleShot(std::chrono::milliseconds(ms), Qt::PreciseTimer, &loop, [&] {
            waitedOut = true;
            loop.quit();
        });
        loop.exec();
        if (extraDelay)
            std::this_thread::sleep_for(std::chrono::milliseconds(extraDelay()));
        return waitedOut && !ending;
    }

    std::vector<bool> withInput;
    std::function<int()> extraDelay;
    bool ending = false;
};
