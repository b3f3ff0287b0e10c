#pragma once

#include "base/IEventPump.h"
#include "sound/IClock.h"
#include "sound/IToneService.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A tick counter that moves only when someone sleeps (or, if asked, by a fixed
// step on every reading), with a record of how it was used.
class FakeClock : public IClock {
public:
    explicit FakeClock(std::uint32_t start = 0, std::uint32_t stepPerReading = 0)
        : now(start), m_step(stepPerReading)
    {
    }

    std::uint32_t tickCount() override
    {
        ++readings;
        const std::uint32_t value = now;
        now += m_step;
        return value;
    }

    void sleep(std::uint32_t ms) override
    {
        if (onSleep)
            onSleep();
        sleeps.push_back(ms);
        now += ms;
    }

    std::uint64_t totalSlept() const
    {
        std::uint64_t sum = 0;
        for (const std::uint32_t ms : sleeps)
            sum += ms;
        return sum;
    }

    std::uint32_t now;
    int readings = 0;
    std::vector<std::uint32_t> sleeps;
    std::function<void()> onSleep;

private:
    std::uint32_t m_step;
};

// Counts how often pending events were processed; each time may cost the
// fake clock some milliseconds, as a slow handler would.
class CountingPump : public IEventPump {
public:
    explicit CountingPump(FakeClock *clock = nullptr, std::uint32_t costMs = 0)
        : m_clock(clock), m_cost(costMs)
    {
    }

    void processMessages() override
    {
        ++calls;
        if (m_clock) {
            readingsBeforeCall.push_back(m_clock->readings);
            m_clock->now += m_cost;
        }
    }

    int calls = 0;
    std::vector<int> readingsBeforeCall;

private:
    FakeClock *m_clock;
    std::uint32_t m_cost;
};

class RecordingBeepService : public IToneService {
public:
    void beep(std::uint32_t frequency, std::uint32_t duration) override
    {
        calls.emplace_back(frequency, duration);
    }

    std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;
};
