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
// (a folder, a FIFO, a device) reads as missing and refuses changes, and
// nothing waits on it.
//
// A file beyond kMaxSize is neither read nor changed: no real settings file
// comes near it, and reading it would only fill the memory.
//
// A change holds an advisory lock (flock) from reading the file to replacing
// it, so that processes changing it one after another each keep the other's
// keys. The lock is taken on a lock file of its own in the folder of the path
// as given (never where a link leads), ".<name>.lock", which no change
// replaces and which stays: it holds whatever the file's inode does and in a
// folder that may be written but not read. While another process holds it, a
// change tries again every few milliseconds, for as long as its LockWait
// allows, and lets the program's events run in between.
//
// The new content goes to the temp file ".<name>.zieh-neu" beside the old
// one, takes the old one's owner, group, mode, extended attributes and access
// list, reaches the disk and is then renamed over it: the old content stays
// whole until the new one is complete. A save that died leaves at most that
// temp file, which the next change removes; no other file is ever removed.
// Where no new file can be made beside it, the change is refused; the file is
// never rewritten in place. A link stays a link: its target is replaced. A
// hard link is split: the path gets the new file, other names keep the old.
//
// A change follows a symbolic link only where every link on the way, and the
// file at its end, belongs to the user running the program or to the owner
// of the path's folder: nobody else can turn a save (root's above all) onto a
// file of their choosing.
class DiskFile {
public:
    // The largest file that is read or changed, 16 MiB.
    static constexpr qint64 kMaxSize = qint64(16) * 1024 * 1024;

    struct Reading {
        Reading(std::optional<QByteArray> content = std::nullopt, bool beyondMaxSize = false)
            : bytes(std::move(content)), tooLarge(beyondMaxSize)
        {
        }
        // Nothing when the file is missing, unreadable, not a regular file or too large.
        std::optional<QByteArray> bytes;
        bool tooLarge; // larger than kMaxSize: left unread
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

    // Why open() refused (a refused replace() is always the system's).
    enum class Refusal {
        None,
        System,   // the system refused, or the path is not one a save may follow
        TooLarge, // the file is larger than kMaxSize
        Busy,     // another process held the lock for longer than the wait's limit
    };

    // What a missing file starts from (read under the lock); empty without one.
    using Seed = std::function<QByteArray()>;

    explicit DiskFile(QString path, Seed seedWhenMissing = {}, LockWait lockWait = {});
    ~DiskFile();
    DiskFile(const DiskFile &) = delete;
    DiskFile &operator=(const DiskFile &) = delete;

    // Waits for the lock and reads the file as it is then (a missing file as
    // its seed). False when refused; refusal() tells why.
    bool open();
    Refusal refusal() const { return m_refusal; }
    // The content read by open(), handed over once.
    QByteArray takeContent() { return std::move(m_content); }
    // Puts bytes in place of the file, creating it when missing. False when
    // the system refuses; the file is then as it was.
    bool replace(const QByteArray &bytes);

    // The names of the lock file and the temp file beside a file named name.
    static QByteArray lockFileName(const QByteArray &name);
    static QByteArray tempFileName(const QByteArray &name);

private:
    bool lock();
    bool refuse(Refusal why);

    QByteArray m_path;   // as given
    QByteArray m_target; // the file the path leads to, links followed
    Seed m_seed;
    LockWait m_lockWait;
    Refusal m_refusal = Refusal::None;
    int m_lockFd = -1;
    int m_fd = -1; // the file as read, while it exists
    bool m_exists = false;
    QByteArray m_content;
};
