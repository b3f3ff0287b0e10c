/*
 * Runs the dialog's alarm trial from local copies of the form's values: numbers are parsed first,
 * then one kind sounds, and the sound failure state gives the result.
 */
#include "timer/AlarmTrial.h"

#include "base/IntegerText.h"
#include "sound/IAlarmSound.h"
#include "timer/BeepRepeater.h"
#include "timer/SettingsForm.h"

namespace AlarmTrial {

bool run(const SettingsForm &form, IAlarmSound &sound, const std::function<void(bool busy)> &showBusy)
{
    // All four texts are parsed even when the sound file is chosen, so a bad number stops that
    // trial too, before the busy sign is on.
    const std::int32_t length = IntegerText::parse(form.beepLength);
    const std::int32_t frequency = IntegerText::parse(form.beepFrequency);
    const std::int32_t count = IntegerText::parse(form.beepCount);
    const std::int32_t pause = IntegerText::parse(form.beepPause);
    const QString soundFile = form.soundFile;

    showBusy(true);
    sound.prepare();
    sound.takeSoundFailure(); // only what this test sounds counts
    if (form.beepChosen) {
        if (!BeepRepeater::play(sound, count, [&] { return BeepRepeater::Tone{frequency, length, pause}; }))
            return true; // the program is ending: nothing more to show
    } else if (form.soundFileChosen) {
        sound.playSoundFile(soundFile);
    }
    showBusy(false);
    return !sound.takeSoundFailure();
}

} // namespace AlarmTrial
