#pragma once

#include <cstdint>

// Sounds a tone of the given frequency (Hz) for the given duration (ms) and
// returns when it has ended.
class IToneService {
public:
    virtual ~IToneService() = default;
    virtual void beep(std::uint32_t frequency, std::uint32_t duration) = 0;
};
