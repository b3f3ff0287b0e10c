#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

// Everything the user can set, held by the timer window for the whole run.
// The three option flags stay the texts the settings file holds: a flag is on
// only when exactly "1", off only when exactly "0", anything else is neither.
struct TimerSettings {
    static constexpr std::size_t kPresetCount = 6; // the preset buttons

    std::int32_t beepFrequency = 800; // Hz
    std::int32_t beepLength = 250;    // ms per tone
    std::int32_t beepCount = 4;       // 0 or less: no tone
    std::int32_t beepPause = 250;     // ms after each tone
    QString alarmKind = beepAlarm();  // beepAlarm(), soundFileAlarm(), anything else: silence
    QString soundFile;
    QString headingText = defaultHeading();
    QString alarmMessage = QStringLiteral("Der Tee ist fertig!");
    std::array<QString, kPresetCount> presetLabels = {
        QStringLiteral("grüner Tee"),    QStringLiteral("Chinatee"),    QStringLiteral("Darjeeling"),
        QStringLiteral("Ostfriesentee"), QStringLiteral("Roibuschtee"), QStringLiteral("Kräutertee"),
    };
    std::array<std::int32_t, kPresetCount> presetSeconds = {90, 150, 180, 240, 300, 600}; // 0 or less hides
    QString minimizeFlag = flagText(true);
    QString quitFlag = flagText(true);
    QString showTimeFlag = flagText(true);

    // The heading of a new installation, shown until the settings are read.
    static QString defaultHeading() { return QStringLiteral("Zieh-Wart"); }
    // The two alarm kinds, matched exactly and with regard to case.
    static QString beepAlarm() { return QStringLiteral("Piep"); }
    static QString soundFileAlarm() { return QStringLiteral("Klang"); }
    bool beepsAtAlarm() const { return alarmKind == beepAlarm(); }
    bool playsSoundFileAtAlarm() const { return alarmKind == soundFileAlarm(); }

    static QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
    static bool isOn(const QString &flag) { return flag == flagText(true); }
    static bool isOff(const QString &flag) { return flag == flagText(false); }

    bool minimizesOnStart() const { return isOn(minimizeFlag); }
    bool quitsAfterAlarm() const { return isOn(quitFlag); }
    bool showsTimeOnPresets() const { return !isOff(showTimeFlag); }

    bool operator==(const TimerSettings &) const = default;
};
