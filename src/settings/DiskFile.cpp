#include "settings/DiskFile.h"

#include "base/IEventPump.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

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
int openRegular(const QByteArray &path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return -1;
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return fd.release();
}

// The whole file, read up to one byte past kMaxSize: a file that grows while
// it is read is caught as well as one that is too large from the start.
DiskFile::Reading readAll(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return {};
    if (st.st_size > DiskFile::kMaxSize)
        return {std::nullopt, true};
    QByteArray bytes(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > DiskFile::kMaxSize)
                return {std::nullopt, true};
            bytes.resize(std::min<qsizetype>(bytes.size() + 65536, DiskFile::kMaxSize + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {};
        if (n == 0)
            break;
        filled += n;
    }
    if (filled > DiskFile::kMaxSize)
        return {std::nullopt, true};
    bytes.truncate(filled);
    return {std::move(bytes)};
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

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.first(slash);
}

QByteArray baseNameOf(const QByteArray &path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The file a path leads to, links followed, as an absolute path; also for a
// file that does not exist yet (then its folder must). Empty when it cannot
// be told.
QByteArray targetOf(QByteArray path)
{
    for (int links = 0; links < 40; ++links) {
        if (char *resolved = ::realpath(path.constData(), nullptr)) {
            QByteArray target(resolved);
            std::free(resolved);
            return target;
        }
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0) {
            // Missing: its folder tells where it will be.
            char *folder = ::realpath(folderOf(path).constData(), nullptr);
            if (!folder)
                return {};
            const QByteArray target = joined(QByteArray(folder), baseNameOf(path));
            std::free(folder);
            return target;
        }
        if (!S_ISLNK(st.st_mode))
            return {};
        // A link to a missing file: one step along it.
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(path.constData(), buffer, sizeof buffer);
        if (n <= 0 || n == ssize_t(sizeof buffer))
            return {};
        const QByteArray link(buffer, n);
        path = link.startsWith('/') ? link : joined(folderOf(path), link);
    }
    return {};
}

// Whether a save may follow the symbolic links that path leads through to
// target: each link, and the file at the end when it exists, must belong to
// the user running the program or to the owner of the path's folder.
bool mayFollowLinks(const QByteArray &path, const QByteArray &target)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return true; // no link to follow
    struct stat folder {};
    if (::stat(folderOf(path).constData(), &folder) != 0)
        return false;
    const uid_t user = ::geteuid();
    const auto trusted = [&](uid_t owner) { return owner == user || owner == folder.st_uid; };
    QByteArray at = path;
    for (int links = 0; links < 40 && ::lstat(at.constData(), &st) == 0 && S_ISLNK(st.st_mode); ++links) {
        if (!trusted(st.st_uid))
            return false;
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(at.constData(), buffer, sizeof buffer);
        if (n <= 0 || n == ssize_t(sizeof buffer))
            return false;
        const QByteArray link(buffer, n);
        at = link.startsWith('/') ? link : joined(folderOf(at), link);
    }
    if (::stat(target.constData(), &st) != 0)
        return errno == ENOENT; // a file yet to be made: this user's
    return trusted(st.st_uid);
}

// Takes the advisory lock on fd. While another process holds it: blocks
// without a limit and without a pump, else tries again every few
// milliseconds, with the program's events run in between.
DiskFile::Refusal takeLock(int fd, const DiskFile::LockWait &wait)
{
    using Clock = std::chrono::steady_clock;
    const bool polls = wait.pump || wait.limit;
    const Clock::time_point start = Clock::now();
    while (::flock(fd, polls ? LOCK_EX | LOCK_NB : LOCK_EX) != 0) {
        if (errno == EINTR)
            continue;
        // A file system without locks: the change goes ahead unserialised,
        // as it would without this lock.
        if (errno == ENOLCK || errno == EOPNOTSUPP)
            break;
        if (errno != EWOULDBLOCK)
            return DiskFile::Refusal::System;
        if (wait.limit && Clock::now() - start >= *wait.limit)
            return DiskFile::Refusal::Busy;
        if (wait.pump)
            wait.pump->processMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return DiskFile::Refusal::None;
}

// The new file takes the old one's owner and group where the system allows
// it (always for root), and its mode.
bool takeOwnerAndMode(int fd, const struct stat &old)
{
    // Where neither can be given, the new file keeps this user's owner and group.
    [[maybe_unused]] const bool ownerGiven =
        ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// The old file's extended attributes, its access list ("system.posix_acl_access")
// and a security label among them, set on the new one. An attribute the system
// does not let this user set is left out: the save goes on without it.
void takeAttributes(int from, int to)
{
    ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size <= 0)
        return;
    std::vector<char> names(static_cast<std::size_t>(size));
    size = ::flistxattr(from, names.data(), names.size());
    if (size <= 0)
        return;
    std::vector<char> value;
    for (const char *name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0)
            continue;
        value.resize(static_cast<std::size_t>(length));
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got >= 0)
            (void)::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
    }
}

} // namespace

DiskFile::Reading DiskFile::read(const QString &path)
{
    const Descriptor fd(openRegular(QFile::encodeName(path)));
    if (fd.get() < 0)
        return {};
    return readAll(fd.get());
}

QByteArray DiskFile::lockFileName(const QByteArray &name)
{
    return '.' + name + ".lock";
}

QByteArray DiskFile::tempFileName(const QByteArray &name)
{
    return '.' + name + ".zieh-neu";
}

DiskFile::DiskFile(QString path, Seed seedWhenMissing, LockWait lockWait)
    : m_path(QFile::encodeName(path)), m_seed(std::move(seedWhenMissing)), m_lockWait(lockWait)
{
}

DiskFile::~DiskFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_lockFd >= 0)
        ::close(m_lockFd); // releases the lock
}

bool DiskFile::refuse(Refusal why)
{
    m_refusal = why;
    return false;
}

bool DiskFile::lock()
{
    // In the folder of the path as given, not where a link leads: a link
    // cannot make a save create files elsewhere. Named after the path's own
    // name, so that the lock is the same before and after the file is first made.
    const QByteArray lockPath = joined(folderOf(m_path), lockFileName(baseNameOf(m_path)));
    // Opened, never followed as a link nor replaced. Whoever may write here
    // may make it; whoever only finds it still locks it for reading.
    constexpr int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int opened = ::open(lockPath.constData(), O_RDWR | flags, 0666);
    if (opened < 0)
        opened = ::open(lockPath.constData(), O_RDONLY | flags, 0666);
    Descriptor fd(opened);
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(Refusal::System);
    if (const Refusal taken = takeLock(fd.get(), m_lockWait); taken != Refusal::None)
        return refuse(taken);
    m_lockFd = fd.release();
    return true;
}

bool DiskFile::open()
{
    if (m_lockFd >= 0)
        return refuse(Refusal::System);
    m_refusal = Refusal::None;
    m_target = targetOf(m_path);
    if (m_target.isEmpty() || !mayFollowLinks(m_path, m_target))
        return refuse(Refusal::System);
    if (!lock())
        return false;
    // The file as it is now that no other change is under way.
    struct stat st {};
    if (::stat(m_target.constData(), &st) != 0) {
        if (errno != ENOENT)
            return refuse(Refusal::System);
        m_exists = false;
        m_content = m_seed ? m_seed() : QByteArray();
        return true;
    }
    m_fd = openRegular(m_target);
    if (m_fd < 0)
        return refuse(Refusal::System);
    Reading content = readAll(m_fd);
    if (!content.bytes)
        return refuse(content.tooLarge ? Refusal::TooLarge : Refusal::System);
    m_exists = true;
    m_content = std::move(*content.bytes);
    return true;
}

bool DiskFile::replace(const QByteArray &bytes)
{
    if (m_lockFd < 0 || (m_exists && m_fd < 0))
        return false;
    struct stat old {};
    if (m_exists && ::fstat(m_fd, &old) != 0)
        return false;
    // A write-protected file stays as it is, as it would if written in place.
    if (m_exists && ::access(m_target.constData(), W_OK) != 0)
        return false;
    // A temp file left by a save that died: no other save is under way, so
    // it is nobody's. Anything else under that name is not ours and stays.
    const QByteArray folder = folderOf(m_target);
    const QByteArray tempPath = joined(folder, tempFileName(baseNameOf(m_target)));
    struct stat leftOver {};
    if (::lstat(tempPath.constData(), &leftOver) == 0) {
        if (!S_ISREG(leftOver.st_mode) || ::unlink(tempPath.constData()) != 0)
            return false;
    }
    // A new file gets the mode the user's umask gives it; a replacement the old one's.
    Descriptor temp(::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (temp.get() < 0)
        return false;
    bool complete = writeAll(temp.get(), bytes);
    if (complete && m_exists) {
        complete = takeOwnerAndMode(temp.get(), old);
        takeAttributes(m_fd, temp.get());
    }
    complete = complete && ::fsync(temp.get()) == 0 && ::close(temp.release()) == 0;
    if (!complete || ::rename(tempPath.constData(), m_target.constData()) != 0) {
        ::unlink(tempPath.constData());
        return false;
    }
    // The rename itself reaches the disk with the folder. A folder that may
    // be written but not read cannot be opened: a journalling file system
    // then takes the rename to disk with the lock file's journal commit.
    const Descriptor folderFd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    (void)::fsync(folderFd.get() >= 0 ? folderFd.get() : m_lockFd);
    return true;
}
