#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The settings file on disk, read whole and changed whole.
//
// Only a regular file, or a link to one, is read or changed: anything else
// (a folder, a FIFO, a device) reads as missing and refuses changes, and
// nothing waits on it.
//
// A change holds an advisory lock (flock) on the file's folder from reading
// the file to replacing it, so that processes changing it one after another
// each keep the other's keys. The new content goes to a new file beside the old one, which
// takes the old one's owner, group and mode, reaches the disk and is then
// renamed over it: the old content stays whole until the new one is complete.
// Where no new file can be made beside it, the change is refused; the file is
// never rewritten in place. A link stays a link: its target is replaced.
class DiskFile {
public:
    // The file's bytes; nothing when it is missing, unreadable or not a
    // regular file.
    static std::optional<QByteArray> read(const QString &path);

    explicit DiskFile(QString path);
    ~DiskFile();
    DiskFile(const DiskFile &) = delete;
    DiskFile &operator=(const DiskFile &) = delete;

    // Opens the file for a change, creating it empty when missing, waits for
    // the lock and reads it. False when the system refuses.
    bool open();
    // The content read by open(), handed over once.
    QByteArray takeContent() { return std::move(m_content); }
    // Puts bytes in place of the file. False when the system refuses; the file
    // is then as it was.
    bool replace(const QByteArray &bytes);

private:
    bool lockFolder();

    QString m_path;
    int m_lockFd = -1;
    int m_fd = -1;
    QByteArray m_content;
};
