#pragma once

#include <cstdint>

// How far a countdown has come, as the task bar shows it: the share of the
// run time that has passed, from 0 at the start to 1 at the alarm. A start or
// a restart sets the run time; a later, longer remaining time (the slider
// moved during the run) counts as the run time from then on.
class RunProgress {
public:
    void start(std::uint32_t runSeconds) { m_runSeconds = runSeconds; }
    double passedShare(std::uint32_t remainingSeconds);

private:
    std::uint32_t m_runSeconds = 0;
};
