#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class IEventPump;

// The settings file on disk, read whole and changed whole; the manual page
// tells the rules (SPEICHERN). Only a regular file of at most kMaxSize, or a
// link to one, is read or changed; nothing waits on anything else.
//
// A change holds an advisory lock (flock) from reading the file to replacing
// it, so that no change loses another's keys, on ".<name>.lock" in the folder
// of the path as given (never where a link leads). It stays, so it holds
// whatever the file's inode does, and is never followed as a link: a second
// lock file in its place would let two changes run at once.
//
// The new content goes to a temp file of a new name beside the old one,
// takes its owner, mode and attributes, reaches the disk and is renamed over
// it; the file is never rewritten in place. A symbolic link on the path (in
// any part of it) is followed only where it belongs to this user, to root or
// to the owner of the file at its end (of the folder, for a file yet to be
// made): a link never leads anyone to a file its maker could not write
// himself.
class DiskFile {
public:
    static constexpr int kMaxSizeMegabytes = 16; // as the messages give it
    static constexpr qint64 kMaxSize = qint64(kMaxSizeMegabytes) * 1024 * 1024;

    // Why a file was not read or changed.
    enum class Refusal {
        None,
        System,      // the system refused: error tells why
        TooLarge,    // the file is larger than kMaxSize
        Busy,        // another process held the lock for longer than the wait's limit
        NotRegular,  // name is not a regular file (the file, or the lock file)
        ForeignLink, // a link on the way belongs to someone the rules above do not trust
        ReadOnly,    // the file itself is write-protected
    };
    struct Failure {
        Refusal why = Refusal::None;
        int error = 0;   // errno, for System
        QByteArray name; // the file's own name, for NotRegular, and for a System refusal to open it
    };

    // No bytes when the file is missing (failure None) or was not read.
    struct Reading {
        std::optional<QByteArray> bytes;
        Failure failure;
    };
    static Reading read(const QString &path);

    // How a change waits while another process holds the lock: the pump
    // (if any) runs the program's events between the tries, and after limit
    // the change is refused as Busy. LockWait{} blocks until the lock is free.
    struct LockWait {
        IEventPump *pump;
        std::optional<std::chrono::milliseconds> limit;
    };

    // What a missing file starts from (read under the lock); empty without one.
    using Seed = std::function<QByteArray()>;

    explicit DiskFile(QString path, Seed seedWhenMissing = {}, LockWait lockWait = {});
    ~DiskFile();
    DiskFile(const DiskFile &) = delete;
    DiskFile &operator=(const DiskFile &) = delete;

    // Waits for the lock and reads the file as it is then (a missing file as
    // its seed). Nothing when refused; failure() tells why.
    std::optional<QByteArray> open();
    const Failure &failure() const { return m_failure; }
    // Puts bytes in place of the file, creating it when missing. False when
    // refused (failure() tells why); the file is then as it was.
    bool replace(const QByteArray &bytes);

    // The lock file's name beside a file named name; how its temp files' names begin.
    static QByteArray lockFileName(const QByteArray &name);
    static QByteArray tempFileName(const QByteArray &name);

private:
    bool lock();
    bool find();
    void removeStaleTemporaries(const QByteArray &name) const;
    bool refuse(Refusal why, int error = 0, QByteArray name = {});

    QByteArray m_path;   // as given
    QByteArray m_target; // the file the path leads to, links followed
    Seed m_seed;
    LockWait m_lockWait;
    Failure m_failure;
    int m_lockFd = -1;
    int m_folderFd = -1; // the target's folder (O_PATH)
    int m_fd = -1;       // the file as read, while it exists
    bool m_exists = false;
};
