#pragma once

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The POSIX file calls the settings file is read and replaced with: a
// descriptor that closes itself, writing whole, the parts of a path, where a
// path leads through its links and whom those links belong to, and a new
// file taking an old one's owner, mode and attributes. Paths are the
// system's bytes.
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

// Writes all of bytes; false when the system refuses.
bool writeAll(int fd, const QByteArray &bytes);

// The folder of a path ("." for a bare name), its last part, and a name in a folder.
QByteArray folderOf(const QByteArray &path);
QByteArray baseNameOf(const QByteArray &path);
QByteArray joined(const QByteArray &folder, const QByteArray &name);

// Where a path leads: the file at its end as an absolute path without links,
// also for a file that does not exist yet (then its folder must), and the
// owners of the symbolic links followed on the way, in any part of the path.
struct Route {
    QByteArray target; // empty when it cannot be told; error then says why
    std::vector<uid_t> linkOwners;
    int error = 0;
};
Route routeOf(const QByteArray &path);

// Whether a route's links may lead to a file (or, for a file yet to be made,
// a folder) owned by owner: each link must belong to the user running the
// program, to root, or to that owner, so that no link leads anyone to a file
// its maker could not write himself.
bool linksMayReach(const std::vector<uid_t> &linkOwners, uid_t owner);

// The new file takes the old one's owner and group where the system allows
// it (always for root), and its mode.
bool takeOwnerAndMode(int fd, const struct stat &old);

// The old file's extended attributes, its access list ("system.posix_acl_access")
// and a security label among them, set on the new one. An attribute the system
// does not let this user set is left out: the save goes on without it.
void takeAttributes(int from, int to);

} // namespace PosixFile
