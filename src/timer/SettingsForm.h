#pragma once

#include "settings/TimerSettings.h"

#include <QString>

#include <array>

// What the settings dialog's controls hold, without the widgets: the texts of
// its edits (integers included, as typed), which alarm kind is chosen and the
// three options. The dialog shows one and hands one back; the rules of
// filling it and of taking it over live here and in SettingsEditing.
struct SettingsForm {
    QString headingText;
    QString alarmMessage;
    std::array<QString, TimerSettings::kPresetCount> presetLabels;
    std::array<QString, TimerSettings::kPresetCount> presetSeconds;
    bool showTime = true;
    bool soundFileChosen = false; // at most one of the two kinds is chosen
    bool beepChosen = false;
    QString soundFile;
    QString beepCount;
    QString beepFrequency;
    QString beepLength;
    QString beepPause;
    bool minimize = true;
    bool quit = true;

    // What the dialog shows when it opens: every edit takes the record's
    // value; a kind is chosen only when the record names it exactly, else the
    // choice stays as it was; an option is only ever cleared (by a flag of
    // exactly "0"), never set.
    void fillFrom(const TimerSettings &settings);

    // The tone values a new installation starts with; nothing else changes.
    void useStandardTones();

    bool operator==(const SettingsForm &) const = default;
};
