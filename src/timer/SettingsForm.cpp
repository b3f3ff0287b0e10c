/*
 * Fills the dialog's form from the settings record, integers as decimal text that
 * SettingsEditing::takeOver parses back on saving.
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

    // With neither kind named, a form that has none chosen stays so, and takeOver then keeps the
    // record's kind.
    if (settings.beepsAtAlarm() || settings.playsSoundFileAtAlarm()) {
        beepChosen = settings.beepsAtAlarm();
        soundFileChosen = !beepChosen;
    }
    // The form's previous value counts too: an option already false stays false even if the
    // record's flag is "1".
    minimize = minimize && !TimerSettings::isOff(settings.minimizeFlag);
    quit = quit && !TimerSettings::isOff(settings.quitFlag);
    showTime = showTime && !TimerSettings::isOff(settings.showTimeFlag);
}

void SettingsForm::useStandardTones()
{
    const TimerSettings standard;
    beepFrequency = QString::number(standard.beepFrequency);
    beepCount = QString::number(standard.beepCount);
    beepLength = QString::number(standard.beepLength);
    beepPause = QString::number(standard.beepPause);
}
