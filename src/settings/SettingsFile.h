#pragma once

#include "settings/IniFile.h"
#include "settings/TimerSettings.h"

#include <QSize>
#include <QString>

// The settings file "Zieh.ini" in a folder (beside the program, or the
// user's own, see SettingsLocation): what is read at start-up and the saves
// made while the program runs. It knows nothing of widgets; the
// window's place and size and the screen's size are handed in.
//
// Every write raises AppError("In <file> kann nicht geschrieben werden") when
// refused; a save stops at the write that failed.
class SettingsFile {
public:
    // reader: how the file is read (the system's file by default).
    explicit SettingsFile(const QString &folder, IniFile::Reader reader = {});

    static QString pathIn(const QString &folder);
    const QString &fileName() const { return m_ini.fileName(); }

    // What start-up reads, in this order: the window's left and top edge, the
    // three flags, the slider position, then the rest of the record.
    struct Contents {
        int left = 0;
        int top = 0;
        // Whether left and top came from the file, not from the centring defaults.
        bool leftStored = false;
        bool topStored = false;
        int sliderPosition = 12;
        TimerSettings settings;
    };
    // The file is read once. Reading never fails: missing keys, and integer
    // keys without an integer value, give the defaults. Without stored edges
    // a window of windowSize is centred on a screen of screenSize at the origin.
    Contents read(QSize screenSize, QSize windowSize) const;

    static int defaultLeft(QSize screenSize, QSize windowSize);
    static int defaultTop(QSize screenSize, QSize windowSize);

    // At every start of a countdown.
    void writeSliderPosition(int position);
    // On closing the main window.
    void writeWindowPosition(int left, int top);

    // The settings dialog's save is made of these, in this order, with its own
    // steps in between: slider position, alarm kind (when one is chosen), the
    // values, then each option flag.
    void writeAlarmKind(const QString &alarmKind);
    void writeValues(const TimerSettings &settings); // tones, sound file, texts, presets
    enum class Option { Minimize, Quit, ShowTime };
    void writeOption(Option option, const QString &flag);

private:
    IniFile m_ini;
};
