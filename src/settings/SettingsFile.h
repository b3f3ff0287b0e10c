#pragma once

#include "settings/DiskFile.h"
#include "settings/IniDocument.h"
#include "settings/TimerSettings.h"

#include <QString>

#include <vector>

// The settings file "Zieh.ini" (where it lies: SettingsLocation): its keys
// and their defaults, what start-up reads and the saves made while the
// program runs. It keeps the rules of the Windows private-profile service
// (IniDocument); the file name, too, matches without regard to case. Each
// write is one replacement of the file under its lock (DiskFile), all or
// nothing, and raises AppError("In <file> kann nicht geschrieben werden: <reason>")
// when refused. The rules are in the manual page, FORMAT and SPEICHERN.
class SettingsFile {
public:
    // preset: what the first write starts from while the file is missing (DiskFile::Seed).
    explicit SettingsFile(const QString &fileName, DiskFile::Seed preset = {},
                          DiskFile::LockWait lockWait = {});

    // The full name of the file that is read and written.
    const QString &fileName() const { return m_fileName; }
    // "Zieh.ini" in the folder.
    static QString pathIn(const QString &folder);
    // "In <file> kann nicht geschrieben werden", and ": <why>" unless None.
    static QString refusedWrite(const QString &fileName, const DiskFile::Failure &failure);

    // What start-up reads.
    struct Contents {
        int left = 0;
        int top = 0;
        // Whether left and top came from the file; else the window is centred.
        bool leftStored = false;
        bool topStored = false;
        int sliderPosition = 12;
        TimerSettings settings;
        // Set when a file that is there was not read: then all of the above
        // are the defaults.
        bool tooLarge = false; // larger than DiskFile::kMaxSize
        QString unreadReason;  // any other reason
    };
    // The file is read once. Reading never fails: missing keys, and integer
    // keys without an integer value, give the defaults.
    Contents read() const;

    // At every start of a countdown.
    void writeSliderPosition(int position);
    // On closing the main window: both edges in one replacement of the file.
    void writeWindowPosition(int left, int top);

    // The settings dialog's "&Speichern": all but the window's edges, the
    // alarm kind only withAlarmKind.
    void writeDialogValues(int sliderPosition, const TimerSettings &settings, bool withAlarmKind);

    // The file as it is now; one not read (see Contents) reads as empty.
    IniDocument load() const;
    // Any keys, in one replacement of the file.
    void write(const std::vector<IniChange> &changes);

private:
    QString m_fileName;
    DiskFile::Seed m_preset;
    DiskFile::LockWait m_lockWait;
};
