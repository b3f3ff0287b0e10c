#pragma once

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The POSIX file calls DiskFile is made of. Paths are the system's bytes.
namespace PosixFile {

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

// The last part of a path.
QByteArray baseNameOf(const QByteArray &path);

// Where a path leads: the file at its end as an absolute path without links,
// also for a file that does not exist yet (then its folder must), and the
// owners of the symbolic links followed on the way, in any part of the path.
struct Route {
    QByteArray target; // empty when it cannot be told; error then says why
    std::vector<uid_t> linkOwners;
    int error = 0;
};
Route routeOf(const QByteArray &path);

// The new file takes the old one's mode, and its owner and group and its
// extended attributes (the access list and a security label among them)
// where the system lets this user set them: the save goes on without. False
// when the mode cannot be set.
bool takeOwnerModeAndAttributes(int from, int to);

} // namespace PosixFile
