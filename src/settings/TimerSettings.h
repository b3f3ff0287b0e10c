#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Everything the user can set, held by the main window for the whole run.
// The three option flags are texts, not booleans: the steps that use them test
// for exactly "1" (MinimizeFlag, QuitFlag) or exactly "0" (ShowTimeFlag).
struct TimerSettings {
    std::int32_t BeepFrequency = 800; // Hz; only the low 16 bits reach the tone
    std::int32_t BeepLength = 250;    // ms per tone
    std::int32_t BeepCount = 4;       // 0 or less: no tone
    std::int32_t BeepPause = 250;     // ms after each tone
    QString AlarmKind = QStringLiteral("Piep"); // "Piep", "Klang", anything else: silence
    QString SoundFile;
    QString HeadingText = QStringLiteral("Zieh-Wart");
    QString AlarmMessage = QStringLiteral("Der Tee ist fertig!");
    std::array<QString, 6> PresetLabels = {
        QStringLiteral("grüner Tee"), QStringLiteral("Chinatee"),      QStringLiteral("Darjeeling"),
        QStringLiteral("Ostfriesentee"), QStringLiteral("Roibuschtee"), QStringLiteral("Kräutertee"),
    };
    std::array<std::int32_t, 6> PresetSeconds = {90, 150, 180, 240, 300, 600}; // 0 or less hides
    QString MinimizeFlag = QStringLiteral("1");
    QString QuitFlag = QStringLiteral("1");
    QString ShowTimeFlag = QStringLiteral("1");

    bool operator==(const TimerSettings &) const = default;
};
