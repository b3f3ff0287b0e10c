#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The settings file on disk, read whole and changed whole.
//
// Only a regular file, or a link to one, is read or changed: anything else
// (a folder, a FIFO, a device) reads as missing and refuses changes, and
// nothing waits on it.
//
// A change holds an advisory lock (flock) from reading the file to replacing
// it, so that processes changing it one after another each keep the other's
// keys. The lock is taken on a lock file of its own beside the file (links
// followed), ".<name>.lock", which no change replaces and which stays: it
// holds whatever the file's inode does and in a folder that may be written
// but not read.
//
// The new content goes to the temp file ".<name>.zieh-neu" beside the old
// one, takes the old one's owner, group, mode, extended attributes and access
// list, reaches the disk and is then renamed over it: the old content stays
// whole until the new one is complete. A save that died leaves at most that
// temp file, which the next change removes; no other file is ever removed.
// Where no new file can be made beside it, the change is refused; the file is
// never rewritten in place. A link stays a link: its target is replaced. A
// hard link is split: the path gets the new file, other names keep the old.
class DiskFile {
public:
    // The file's bytes; nothing when it is missing, unreadable or not a
    // regular file.
    static std::optional<QByteArray> read(const QString &path);

    // What a missing file starts from (read under the lock); empty without one.
    using Seed = std::function<QByteArray()>;

    explicit DiskFile(QString path, Seed seedWhenMissing = {});
    ~DiskFile();
    DiskFile(const DiskFile &) = delete;
    DiskFile &operator=(const DiskFile &) = delete;

    // Waits for the lock and reads the file as it is then (a missing file as
    // its seed). False when the system refuses.
    bool open();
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

    QByteArray m_path;   // as given
    QByteArray m_target; // the file the path leads to, links followed
    Seed m_seed;
    int m_lockFd = -1;
    int m_fd = -1; // the file as read, while it exists
    bool m_exists = false;
    QByteArray m_content;
};
