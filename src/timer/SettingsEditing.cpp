#include "timer/SettingsEditing.h"

#include "base/IntegerText.h"
#include "settings/TimerSettings.h"

#include <utility>

SettingsEditing::SettingsEditing(ISettingsDialog &dialog, TimerSettings &settings, SettingsView &view,
                                 OpenSettingsFile openFile)
    : m_dialog(dialog), m_settings(settings), m_view(view), m_openFile(std::move(openFile))
{
}

void SettingsEditing::run()
{
    SettingsForm form = m_dialog.form();
    form.fillFrom(m_settings);
    m_dialog.setForm(form);
    if (m_dialog.runModal())
        takeOver(m_dialog.form());
}

void SettingsEditing::takeOver(const SettingsForm &form)
{
    takeOverValues(form);
    save(form);
}

void SettingsEditing::takeOverValues(const SettingsForm &form)
{
    TimerSettings &s = m_settings;
    s.beepFrequency = IntegerText::parse(form.beepFrequency);
    s.beepLength = IntegerText::parse(form.beepLength);
    s.beepCount = IntegerText::parse(form.beepCount);
    s.beepPause = IntegerText::parse(form.beepPause);

    s.soundFile = form.soundFile;
    s.headingText = form.headingText;
    s.alarmMessage = form.alarmMessage;
    m_view.showHeading(s.headingText);

    s.presetLabels = form.presetLabels;
    for (std::size_t i = 0; i < s.presetSeconds.size(); ++i)
        s.presetSeconds[i] = IntegerText::parse(form.presetSeconds[i]);
}

void SettingsEditing::save(const SettingsForm &form)
{
    TimerSettings &s = m_settings;
    // The record as saved: with neither kind chosen it keeps its kind, and
    // the file too.
    const bool kindChosen = form.beepChosen || form.soundFileChosen;
    TimerSettings saved = s;
    if (kindChosen)
        saved.alarmKind = form.beepChosen ? TimerSettings::beepAlarm() : TimerSettings::soundFileAlarm();
    saved.minimizeFlag = TimerSettings::flagText(form.minimize);
    saved.quitFlag = TimerSettings::flagText(form.quit);
    saved.showTimeFlag = TimerSettings::flagText(form.showTime);

    // One replacement of the file: all of it is saved, or nothing is and the
    // record keeps its kind and flags.
    m_openFile().writeDialogValues(m_view.sliderPosition(), saved, kindChosen);
    s.alarmKind = saved.alarmKind;
    // The buttons follow the new values and the box's option, shown before
    // the flags are set.
    TimerSettings shown = s;
    shown.showTimeFlag = saved.showTimeFlag;
    m_view.showPresets(shown);
    s = saved;
}
