#pragma once

// The doubles and the values the tests of the settings dialog's rules share.

#include "settings/SettingsFile.h"
#include "settings/TimerSettings.h"
#include "timer/SettingsEditing.h"

#include <QStringList>

#include <functional>

class RecordingSettingsView : public SettingsView {
public:
    QStringList headings;
    QList<TimerSettings> presets;
    void showHeading(const QString &text) override { headings << text; }
    void showPresets(const TimerSettings &settings) override { presets << settings; }
    int sliderPosition() const override { return 17; }
};

// The dialog as the user leaves it: with userForm when saved.
class FakeDialog : public ISettingsDialog {
public:
    SettingsForm shown;
    SettingsForm userForm;
    bool saves = true;
    std::function<void()> whileOpen;
    SettingsForm form() const override { return m_form; }
    void setForm(const SettingsForm &form) override { m_form = form; }
    bool runModal() override
    {
        shown = m_form;
        if (whileOpen)
            whileOpen();
        if (saves)
            m_form = userForm;
        return saves;
    }

private:
    SettingsForm m_form;
};

// Everything changed, all of it valid.
inline SettingsForm newValues()
{
    SettingsForm f;
    f.beepFrequency = u"1000"_qs;
    f.beepLength = u"$64"_qs;
    f.beepCount = u" 3"_qs;
    f.beepPause = u"-50"_qs;
    f.soundFile = u"/tee/gong.wav"_qs;
    f.headingText = u"Mein Tee"_qs;
    f.alarmMessage = u"Fertig"_qs;
    f.presetLabels = {u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs, u"F"_qs};
    f.presetSeconds = {u"10"_qs, u"20"_qs, u"30"_qs, u"40"_qs, u"0"_qs, u"3700"_qs};
    f.showTime = false;
    f.soundFileChosen = true;
    f.minimize = false;
    f.quit = true;
    return f;
}

// The integer edits in the order they are read.
inline QString &integerText(SettingsForm &f, int k)
{
    QString *const texts[] = {&f.beepFrequency, &f.beepLength, &f.beepCount, &f.beepPause};
    return k < 4 ? *texts[k] : f.presetSeconds[std::size_t(k - 4)];
}

inline std::int32_t &integerValue(TimerSettings &s, int k)
{
    std::int32_t *const values[] = {&s.beepFrequency, &s.beepLength, &s.beepCount, &s.beepPause};
    return k < 4 ? *values[k] : s.presetSeconds[std::size_t(k - 4)];
}

inline constexpr std::int32_t kNewIntegers[] = {1000, 100, 3, -50, 10, 20, 30, 40, 0, 3700};

// The settings file in the folder.
inline SettingsFile settingsFileIn(const QString &folder)
{
    return SettingsFile(SettingsFile::pathIn(folder));
}
