/*
 * Turns a settings record into what the dialog's controls hold: numbers become edit texts, flags
 * become choices. Both methods write into the form in place, so whatever they skip keeps its
 * earlier value.
 */
#include "timer/SettingsForm.h"

#include "settings/TimerSettings.h"

void SettingsForm::fillFrom(const TimerSettings &settings)
{
    beepFrequency = QString::number(settings.beepFrequency);
    beepLength = QString::number(settings.beepLength);
    beepPause = QString::number(settings.beepPause);
    beepCount = QString::number(settings.beepCount);
    soundFile = settings.soundFile;
    headingText = settings.headingText;
    alarmMessage = settings.alarmMessage;
    presetLabels = settings.presetLabels;
    for (std::size_t i = 0; i < presetSeconds.size(); ++i)
        presetSeconds[i] = QString::number(settings.presetSeconds[i]);

    // There is no final else: when the record names neither kind, both flags stay as they were, so
    // a freshly made form opens with no kind chosen.
    if (settings.beepsAtAlarm()) {
        beepChosen = true;
        soundFileChosen = false;
    } else if (settings.playsSoundFileAtAlarm()) {
        soundFileChosen = true;
        beepChosen = false;
    }

    if (TimerSettings::isOff(settings.minimizeFlag))
        minimize = false;
    if (TimerSettings::isOff(settings.quitFlag))
        quit = false;
    if (TimerSettings::isOff(settings.showTimeFlag))
        showTime = false;
}

void SettingsForm::useStandardTones()
{
    // A default-constructed record supplies the values, so they are kept in one place.
    const TimerSettings standard;
    beepFrequency = QString::number(standard.beepFrequency);
    beepCount = QString::number(standard.beepCount);
    beepLength = QString::number(standard.beepLength);
    beepPause = QString::number(standard.beepPause);
}
