/*
 * Plays a counted series of tones, asking for each tone's values just before it sounds and ending
 * with false at the first step that fails.
 */
#include "timer/ToneSeries.h"

#include "sound/IAlarmSound.h"

namespace ToneSeries {

bool play(IAlarmSound &sound, std::int32_t count, const std::function<Tone()> &nextTone)
{
    if (count <= 0)
        return true;
    for (std::int32_t i = 0; i < count; ++i) {
        const Tone tone = nextTone();
        if (!sound.playTone(IAlarmSound::toneFrequency(tone.frequency), tone.length))
            return false;
        if (!sound.waitMilliseconds(tone.pause))
            return false;
    }
    return sound.finishTones();
}

} // namespace ToneSeries
