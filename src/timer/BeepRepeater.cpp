#include "timer/BeepRepeater.h"

#include "sound/IAlarmSound.h"

namespace BeepRepeater {

bool play(IAlarmSound &sound, std::int32_t count, const std::function<Tone()> &nextTone)
{
    if (count <= 0)
        return true;
    for (std::int32_t i = 0; i < count; ++i) {
        const Tone tone = nextTone();
        // A tone with neither length nor pause takes no time, and nothing
        // can change the values before the next one asks for them: all the
        // tones left are the same nothing. Ending here keeps a count of two
        // billion from holding the window, deaf to a close, for a minute.
        if (tone.length <= 0 && tone.pause <= 0)
            break;
        if (!sound.playTone(IAlarmSound::toneFrequency(tone.frequency), tone.length))
            return false;
        if (!sound.waitMilliseconds(tone.pause))
            return false;
    }
    return sound.finishTones();
}

} // namespace BeepRepeater
