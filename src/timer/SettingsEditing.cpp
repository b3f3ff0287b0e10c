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
    SettingsFile file = m_openFile();
    file.writeSliderPosition(m_view.sliderPosition());

    // With neither kind chosen the record keeps its kind, and the file too.
    if (form.beepChosen || form.soundFileChosen) {
        s.alarmKind = form.beepChosen ? TimerSettings::beepAlarm() : TimerSettings::soundFileAlarm();
        file.writeAlarmKind(s.alarmKind);
    }

    // The buttons follow the box at once, whether the flag is written or not.
    TimerSettings shown = s;
    shown.showTimeFlag = TimerSettings::flagText(form.showTime);
    m_view.showPresets(shown);

    file.writeValues(s);

    const struct {
        SettingsFile::Option option;
        bool checked;
        QString &flag;
    } options[] = {
        {SettingsFile::Option::Minimize, form.minimize, s.minimizeFlag},
        {SettingsFile::Option::Quit, form.quit, s.quitFlag},
        {SettingsFile::Option::ShowTime, form.showTime, s.showTimeFlag},
    };
    for (const auto &option : options) {
        const QString flag = TimerSettings::flagText(option.checked);
        file.writeOption(option.option, flag);
        option.flag = flag;
    }
}
