#pragma once

#include "base/IBootClock.h"

// A boot-time clock that the test moves on.
class FakeBootClock : public IBootClock {
public:
    std::chrono::milliseconds now{0};
    std::chrono::milliseconds sinceBoot() const override { return now; }
};
