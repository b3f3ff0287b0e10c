#pragma once

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// The POSIX file calls the settings file is read and replaced with: a
// descriptor that closes itself, reading and writing whole, the parts of a
// path, where a path leads through its links and whom those links belong to,
// and a new file taking an old one's owner, mode and attributes. Paths are
// the system's bytes.
namespace PosixFile {

// A file descriptor closed on leaving the scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Opens a regular file for reading without waiting on anything: a path that
// names something else is not opened at all (a FIFO would block, a device
// might act on being opened). -1 when refused or not a regular file.
int openRegular(const QByteArray &path);

// Writes all of bytes; false when the system refuses.
bool writeAll(int fd, const QByteArray &bytes);

// The folder of a path ("." for a bare name), its last part, and a name in a folder.
QByteArray folderOf(const QByteArray &path);
QByteArray baseNameOf(const QByteArray &path);
QByteArray joined(const QByteArray &folder, const QByteArray &name);

// The file a path leads to, links followed, as an absolute path; also for a
// file that does not exist yet (then its folder must). Empty when it cannot
// be told.
QByteArray targetOf(QByteArray path);

// Whether a save may follow the symbolic links that path leads through to
// target: each link, and the file at the end when it exists, must belong to
// the user running the program or to the owner of the path's folder.
bool mayFollowLinks(const QByteArray &path, const QByteArray &target);

// The new file takes the old one's owner and group where the system allows
// it (always for root), and its mode.
bool takeOwnerAndMode(int fd, const struct stat &old);

// The old file's extended attributes, its access list ("system.posix_acl_access")
// and a security label among them, set on the new one. An attribute the system
// does not let this user set is left out: the save goes on without it.
void takeAttributes(int from, int to);

} // namespace PosixFile
