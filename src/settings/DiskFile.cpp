#include "settings/DiskFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
int openRegular(const QByteArray &path, int createFlag)
{
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return -1;
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | createFlag, 0666));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return fd.release();
}

std::optional<QByteArray> readAll(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() + 65536);
        const ssize_t n = ::read(fd, bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        filled += n;
    }
    bytes.truncate(filled);
    return bytes;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// Waits for the advisory lock on fd.
bool lock(int fd)
{
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR)
            continue;
        // A file system without locks: the change goes ahead unserialised,
        // as it would without this lock.
        return errno == ENOLCK || errno == EOPNOTSUPP;
    }
    return true;
}

QByteArray folderOf(const QString &path)
{
    return QFile::encodeName(QFileInfo(path).absolutePath());
}

// The new file takes the old one's owner and group where the system allows
// it (always for root), and its mode.
bool takeOwnerAndMode(int fd, const struct stat &old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

} // namespace

std::optional<QByteArray> DiskFile::read(const QString &path)
{
    const Descriptor fd(openRegular(QFile::encodeName(path), 0));
    if (fd.get() < 0)
        return std::nullopt;
    return readAll(fd.get());
}

DiskFile::DiskFile(QString path) : m_path(std::move(path)) {}

DiskFile::~DiskFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_lockFd >= 0)
        ::close(m_lockFd); // releases the lock
}

bool DiskFile::lockFolder()
{
    // The lock is taken on the folder the file is in (links followed): the
    // file itself is replaced by every change, the folder stays. Without the
    // right to read the folder, on the file itself.
    const Descriptor created(openRegular(QFile::encodeName(m_path), O_CREAT));
    const QString target = QFileInfo(m_path).canonicalFilePath();
    if (created.get() < 0 || target.isEmpty())
        return false;
    Descriptor folder(::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return lock(created.get()) && (m_lockFd = ::dup(created.get())) >= 0;
    if (!lock(folder.get()))
        return false;
    m_lockFd = folder.release();
    return true;
}

bool DiskFile::open()
{
    if (m_fd >= 0 || !lockFolder())
        return false;
    // The file as it is now that no other change is under way.
    m_fd = openRegular(QFile::encodeName(m_path), O_CREAT);
    if (m_fd < 0)
        return false;
    std::optional<QByteArray> content = readAll(m_fd);
    if (!content)
        return false;
    m_content = std::move(*content);
    return true;
}

bool DiskFile::replace(const QByteArray &bytes)
{
    struct stat old {};
    if (m_fd < 0 || ::fstat(m_fd, &old) != 0)
        return false;
    // The file the path leads to, links followed.
    const QString target = QFileInfo(m_path).canonicalFilePath();
    // A write-protected file stays as it is, as it would if written in place.
    if (target.isEmpty() || ::access(QFile::encodeName(target).constData(), W_OK) != 0)
        return false;
    QByteArray tempName = QFile::encodeName(target) + ".XXXXXX";
    Descriptor temp(::mkostemp(tempName.data(), O_CLOEXEC));
    if (temp.get() < 0)
        return false;
    const bool complete = writeAll(temp.get(), bytes) && takeOwnerAndMode(temp.get(), old) &&
                          ::fsync(temp.get()) == 0 && ::close(temp.release()) == 0;
    if (!complete || ::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(tempName.constData());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const Descriptor folder(::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        (void)::fsync(folder.get());
    return true;
}
