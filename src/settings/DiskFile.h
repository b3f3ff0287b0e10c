#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class IEventPump;

// The settings file on disk, read whole and changed whole.
//
// Only a regular file, or a link to one, is read or changed: anything else
// (a folder, a FIFO, a device) is neither read nor changed, and nothing
// waits on it.
//
// A file beyond kMaxSize is neither read nor changed: no real settings file
// comes near it, and reading it would only fill the memory.
//
// A change holds an advisory lock (flock) from reading the file to replacing
// it, so that processes changing it one after another each keep the other's
// keys. The lock is taken on a lock file of its own in the folder of the path
// as given (never where a link leads), ".<name>.lock", which no change
// replaces and which stays: it holds whatever the file's inode does and in a
// folder that may be written but not read. It is never followed as a link:
// anything but a regular file under that name refuses the change, since a
// second lock file in its place would let two changes run at once. While
// another process holds it, a change tries again every few milliseconds, for
// as long as its LockWait allows, and lets the program's events run in between.
//
// The new content goes to a temp file of a name of its own beside the old
// one, ".<name>.zieh-neu-" and a random part, made new (never through a
// link or over something there), takes the old one's owner, group, mode,
// extended attributes and access list, reaches the disk and is then renamed
// over it: the old content stays whole until the new one is complete. A save
// that died leaves at most its temp file, which the next change removes when
// it belongs to the same user; nothing else is ever removed. Where no new
// file can be made beside it, the change is refused; the file is never
// rewritten in place. A link stays a link: its target is replaced. A hard
// link is split: the path gets the new file, other names keep the old.
//
// Reading and changing follow a symbolic link only where each link on the
// way (in any part of the path) belongs to the user running the program, to
// root, or to the owner of the file at its end (of the folder, for a file yet
// to be made): a link never leads anyone, root above all, to a file that its
// maker could not write himself.
class DiskFile {
public:
    // The largest file that is read or changed, 16 MiB.
    static constexpr qint64 kMaxSize = qint64(16) * 1024 * 1024;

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

    struct Reading {
        Reading(std::optional<QByteArray> content = std::nullopt, bool beyondMaxSize = false)
            : bytes(std::move(content)), tooLarge(beyondMaxSize)
        {
        }
        Reading(Failure refused) : tooLarge(false), failure(std::move(refused)) {}
        // Nothing when the file is missing or was not read.
        std::optional<QByteArray> bytes;
        bool tooLarge;   // larger than kMaxSize: left unread
        Failure failure; // why the file was not read; None when it is missing
    };
    static Reading read(const QString &path);

    // How a change waits while another process holds the lock: the pump
    // (if any) runs the program's events between the tries, and after limit
    // the change is refused as Busy. Without a limit it waits until the lock
    // is free. LockWait{} waits without either.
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
    // its seed). False when refused; failure() tells why.
    bool open();
    const Failure &failure() const { return m_failure; }
    // The content read by open(), handed over once.
    QByteArray takeContent() { return std::move(m_content); }
    // Puts bytes in place of the file, creating it when missing. False when
    // refused (failure() tells why); the file is then as it was.
    bool replace(const QByteArray &bytes);

    // The name of the lock file beside a file named name, and how the names
    // of its temp files begin.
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
    QByteArray m_content;
};
