#pragma once

#include "settings/IniFile.h"
#include "settings/TimerSettings.h"

#include <QSize>
#include <QString>

#include <functional>

// The settings file "Zieh.ini" in a folder (beside the program, or the
// user's own, see SettingsLocation): what is read at start-up and the saves
// made while the program runs. It knows nothing of widgets; the
// window's place and size and the screen's size are handed in.
//
// Every write raises AppError("In <file> kann nicht geschrieben werden") when
// refused; a save stops at the write that failed.
class SettingsFile {
public:
    // reader: how the file is read (the system's file by default). preset:
    // what the first write starts from while the file is missing. lockWait:
    // how a write waits while another program writes the file.
    explicit SettingsFile(const QString &folder, IniFile::Reader reader = {},
                          std::function<QByteArray()> preset = {}, DiskFile::LockWait lockWait = {});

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
        // The file is larger than DiskFile::kMaxSize and was not read: all
        // of the above are the defaults.
        bool tooLarge = false;
        // Why a file that is there was not read (see DiskFile): all of the
        // above are then the defaults. Empty when it was read or is missing.
        QString unreadReason;
    };
    // The file is read once. Reading never fails: missing keys, and integer
    // keys without an integer value, give the defaults. Without stored edges
    // a window of windowSize is centred on a screen of screenSize at the origin.
    Contents read(QSize screenSize, QSize windowSize) const;

    // What the program says when start-up found the file too large to read.
    static QString tooLargeToReadMessage(const QString &fileName);
    // The notice on stderr when start-up did not read the file for a reason.
    static QString unreadMessage(const QString &fileName, const QString &reason);

    static int defaultLeft(QSize screenSize, QSize windowSize);
    static int defaultTop(QSize screenSize, QSize windowSize);

    // At every start of a countdown.
    void writeSliderPosition(int position);
    // On closing the main window: both edges in one replacement of the file.
    void writeWindowPosition(int left, int top);

    // The settings dialog's "&Speichern", as one replacement of the file, in
    // this order: the slider position, the alarm kind (only withAlarmKind),
    // the tones, the sound file, heading and message, the preset labels and
    // times, then the three option flags.
    void writeDialogValues(int sliderPosition, const TimerSettings &settings, bool withAlarmKind);

private:
    IniFile m_ini;
};
