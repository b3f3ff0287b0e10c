#pragma once

#include "settings/SettingsFile.h"

#include <QString>

#include <chrono>
#include <optional>

class IEventPump;

// Where Zieh.ini is read and written (the manual page, DATEIEN): beside the
// program where this user may create files there, else per user, with the
// file beside the program (if any) as the preset that the first write copies
// under its lock. The choice is made once, at start-up; without a program
// folder (an empty one) there is no preset. A file start-up found too large
// to read is never written over.
class SettingsLocation {
public:
    static SettingsLocation choose(const QString &programDir, const QString &userDir);
    static SettingsLocation besideProgram(const QString &programDir);
    static SettingsLocation perUser(const QString &programDir, const QString &userDir);

    // $XDG_CONFIG_HOME/Ziehwart (by default ~/.config/Ziehwart).
    static QString userDirOfThisUser();

    // The same place, for a program with windows: while another program
    // writes the file, a write lets the pump run the program's events and
    // gives up after kLockWaitLimit (else it waits until it may write).
    SettingsLocation waitingWith(IEventPump &pump) const;
    static constexpr std::chrono::milliseconds kLockWaitLimit{3000};

    // The file start-up reads.
    SettingsFile forReading() const;
    // Reads it (see SettingsFile::read). Why a file that is there was not
    // read is told on stderr; a file too large to read ends this run's saves.
    SettingsFile::Contents readAtStartUp();
    // What start-up tells when the file was too large to read; empty otherwise.
    const QString &tooLargeMessage() const { return m_tooLargeMessage; }
    // The file every write goes to; nothing while this run saves nothing.
    // Per user, it makes the folder; raises AppError("In <per-user file> kann
    // nicht geschrieben werden") when that is refused.
    std::optional<SettingsFile> forWriting() const;

private:
    SettingsLocation(const QString &programDir, const QString &userDir, bool perUser);

    QString m_programDir;
    QString m_userDir;
    bool m_perUser = false;
    DiskFile::LockWait m_lockWait{};
    QString m_tooLargeMessage; // set: this run saves nothing
};
