#include "timer/SettingsEditing.h"

#include "base/IntegerText.h"
#include "settings/IniDocument.h"
#include "settings/TimerSettings.h"

#include <utility>

namespace {

bool isBreakOrNul(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u'\0';
}

// A text field's value as it is taken over.
QString oneLineText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBreakOrNul(text[begin]))
        ++begin;
    while (end > begin && isBreakOrNul(text[end - 1]))
        --end;
    return IniDocument::oneLine(text.sliced(begin, end - begin));
}

// The sound file's path as it is taken over.
QString oneLinePath(const QString &path)
{
    QString line = path;
    line.removeIf(isBreakOrNul);
    return line;
}

} // namespace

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
    TimerSettings &s = m_settings;
    s.beepFrequency = IntegerText::parse(form.beepFrequency);
    s.beepLength = IntegerText::parse(form.beepLength);
    s.beepCount = IntegerText::parse(form.beepCount);
    s.beepPause = IntegerText::parse(form.beepPause);

    s.soundFile = oneLinePath(form.soundFile);
    s.headingText = oneLineText(form.headingText);
    s.alarmMessage = oneLineText(form.alarmMessage);
    m_view.showHeading(s.headingText);

    for (std::size_t i = 0; i < s.presetLabels.size(); ++i)
        s.presetLabels[i] = oneLineText(form.presetLabels[i]);
    for (std::size_t i = 0; i < s.presetSeconds.size(); ++i)
        s.presetSeconds[i] = IntegerText::parse(form.presetSeconds[i]);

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
    if (std::optional<SettingsFile> file = m_openFile())
        file->writeDialogValues(m_view.sliderPosition(), saved, kindChosen);
    s.alarmKind = saved.alarmKind;
    // The buttons follow the new values and the box's option, shown before
    // the flags are set.
    TimerSettings shown = s;
    shown.showTimeFlag = saved.showTimeFlag;
    m_view.showPresets(shown);
    s = saved;
}
