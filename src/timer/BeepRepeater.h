#pragma once

#include <cstdint>
#include <functional>

class IAlarmSound;

// Repeats the alarm's beep, for the alarm and for the settings dialog's
// trial alike.
namespace BeepRepeater {

struct Tone {
    std::int32_t frequency; // as stored: only its low 16 bits count
    std::int32_t length;
    std::int32_t pause;
};

// Sounds count tones (none when count is 0 or less), each followed by its
// pause, the last one included. Each tone's values are asked for just before
// it sounds, so values changed during a long pause apply to the tones that
// follow. A tone without length and pause ends the series: those after it
// are the same. False when the program began to end meanwhile: the series
// stops there.
bool play(IAlarmSound &sound, std::int32_t count, const std::function<Tone()> &nextTone);

} // namespace BeepRepeater
