#pragma once

#include "settings/SettingsFile.h"

#include <QString>

#include <chrono>
#include <optional>

class IEventPump;

// Where Zieh.ini is read and written.
//
// Where the user running the program may create files in the program's
// folder, the file lies beside the program (portable use; so root gets it
// everywhere but on a read-only file system). Otherwise each user has a file
// of their own in a per-user folder; until it exists, the file beside the
// program, if there is one, is read as the system's preset, and the first
// write starts the per-user file from it, so that none of its lines is lost:
// deciding, copying and writing under the one lock of every write. The choice
// is made once, at start-up. Without a program folder (an empty one) there is
// no preset, and the file is the user's.
//
// Start-up reads the file once. A file it found too large to read is never
// written over: the run goes on with the defaults.
class SettingsLocation {
public:
    // Beside the program where this user may create files there, per user otherwise.
    static SettingsLocation choose(const QString &programDir, const QString &userDir);
    static SettingsLocation besideProgram(const QString &programDir);
    static SettingsLocation perUser(const QString &programDir, const QString &userDir);

    // This user's folder for the file: $XDG_CONFIG_HOME/Ziehwart (by default
    // ~/.config/Ziehwart).
    static QString userDirOfThisUser();

    // The same place, for a program with windows: while another program
    // writes the file, a write lets the pump run the program's events and
    // gives up after kLockWaitLimit (without a pump it waits until it may write).
    SettingsLocation waitingWith(IEventPump &pump) const;
    static constexpr std::chrono::milliseconds kLockWaitLimit{3000};

    // The file start-up reads.
    SettingsFile forReading() const;
    // Reads it (see SettingsFile::read). Why a file that is there was not
    // read is told on stderr; a file too large to read ends this run's saves.
    SettingsFile::Contents readAtStartUp();
    // What start-up tells when the file was too large to read; empty otherwise.
    const QString &tooLargeMessage() const { return m_tooLargeMessage; }
    // The file every write goes to; nothing while this run saves nothing. For
    // a user without a file of their own yet, it creates the per-user folder,
    // and the first write starts from the preset; raises AppError("In
    // <per-user file> kann nicht geschrieben werden") when the folder is refused.
    std::optional<SettingsFile> forWriting() const;

private:
    SettingsLocation(const QString &programDir, const QString &userDir, bool perUser);

    QString m_programDir;
    QString m_userDir;
    bool m_perUser = false;
    DiskFile::LockWait m_lockWait{};
    QString m_tooLargeMessage; // set: this run saves nothing
};
