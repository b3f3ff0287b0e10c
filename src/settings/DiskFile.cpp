#include "settings/DiskFile.h"

#include "base/IEventPump.h"
#include "settings/PosixFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// The whole file, read up to one byte past kMaxSize: a file that grows while
// it is read is caught as well as one that is too large from the start.
DiskFile::Reading readAll(int fd)
{
    const DiskFile::Reading tooLarge{std::nullopt, {DiskFile::Refusal::TooLarge, 0, {}}};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return {std::nullopt, {DiskFile::Refusal::System, errno, {}}};
    if (st.st_size > DiskFile::kMaxSize)
        return tooLarge;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(st.st_size) + 1);
    char chunk[65536];
    while (bytes.size() <= DiskFile::kMaxSize) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            return {std::move(bytes), {}};
        if (n < 0 && errno != EINTR)
            return {std::nullopt, {DiskFile::Refusal::System, errno, {}}};
        bytes.append(chunk, std::max<ssize_t>(n, 0));
    }
    return tooLarge;
}

// Takes the advisory lock on fd, waiting for it as wait tells.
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
            wait.pump->deliverPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return DiskFile::Refusal::None;
}

} // namespace

using namespace PosixFile;

DiskFile::Reading DiskFile::read(const QString &path)
{
    DiskFile file(path);
    if (!file.find()) {
        // A file in a folder that is missing is missing too.
        const bool missing = file.m_failure.why == Refusal::System && file.m_failure.error == ENOENT;
        return {std::nullopt, missing ? Failure() : file.m_failure};
    }
    return file.m_exists ? readAll(file.m_fd) : Reading();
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
    for (const int fd : {m_fd, m_folderFd, m_lockFd}) {
        if (fd >= 0)
            ::close(fd); // the lock file's last: releases the lock
    }
}

bool DiskFile::refuse(Refusal why, int error, QByteArray name)
{
    m_failure = {why, error, std::move(name)};
    return false;
}

bool DiskFile::lock()
{
    // Beside the path as given, not where a link leads, and named after the
    // path's own name: the same lock before and after the file is first made.
    const QByteArray name = lockFileName(baseNameOf(m_path));
    const QByteArray lockPath = m_path.first(m_path.lastIndexOf('/') + 1) + name;
    // Never followed as a link nor opened when it is something that acts on
    // being opened. One that is there is opened without O_CREAT, which a
    // sticky folder refuses for another user's file (protected_regular); one
    // that may not be written is still locked for reading.
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    struct stat st {};
    const bool there = ::lstat(lockPath.constData(), &st) == 0;
    if (there && !S_ISREG(st.st_mode))
        return refuse(Refusal::NotRegular, 0, name);
    int opened = ::open(lockPath.constData(), O_RDWR | flags);
    if (opened < 0 && errno == ENOENT)
        opened = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | flags, 0666);
    if (opened < 0 && errno == EEXIST) // made by another save just now
        opened = ::open(lockPath.constData(), O_RDWR | flags);
    if (opened < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        const int denied = errno;
        opened = ::open(lockPath.constData(), O_RDONLY | flags);
        if (opened < 0 && errno == ENOENT)
            errno = denied; // it could not be made
    }
    if (opened < 0)
        return errno == ELOOP ? refuse(Refusal::NotRegular, 0, name)
                              : refuse(Refusal::System, errno, there ? name : QByteArray());
    Descriptor fd(opened);
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(Refusal::NotRegular, 0, name);
    if (const Refusal taken = takeLock(fd.get(), m_lockWait); taken != Refusal::None)
        return refuse(taken, errno);
    m_lockFd = fd.release();
    return true;
}

bool DiskFile::find()
{
    const Route route = routeOf(m_path);
    if (route.target.isEmpty())
        return refuse(Refusal::System, route.error);
    m_target = route.target;
    // The folder is held open: what is read, made and renamed is in it, even
    // when a part of the path is changed meanwhile. The target is absolute.
    const QByteArray folderPath = m_target.first(std::max<qsizetype>(m_target.lastIndexOf('/'), 1));
    m_folderFd = ::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat folder {};
    if (m_folderFd < 0 || ::fstat(m_folderFd, &folder) != 0)
        return refuse(Refusal::System, errno);
    const QByteArray name = baseNameOf(m_target);
    // Told before opening: a FIFO would block, a device might act on being opened.
    struct stat st {};
    m_exists = ::fstatat(m_folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!m_exists && errno != ENOENT)
        return refuse(Refusal::System, errno);
    if (m_exists) {
        if (S_ISREG(st.st_mode))
            m_fd = ::openat(m_folderFd, name.constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0 && S_ISREG(st.st_mode) && errno != ELOOP)
            return refuse(Refusal::System, errno);
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))
            return refuse(Refusal::NotRegular, 0, baseNameOf(m_path));
    }
    const uid_t owner = m_exists ? st.st_uid : folder.st_uid;
    const auto trusted = [owner, user = ::geteuid()](uid_t made) {
        return made == user || made == 0 || made == owner;
    };
    if (!std::ranges::all_of(route.linkOwners, trusted))
        return refuse(Refusal::ForeignLink);
    return true;
}

std::optional<QByteArray> DiskFile::open()
{
    if (m_lockFd >= 0) {
        refuse(Refusal::System, EBUSY); // opened already
        return std::nullopt;
    }
    if (!lock() || !find())
        return std::nullopt;
    // The file as it is now that no other change is under way.
    Reading content = m_exists ? readAll(m_fd) : Reading{m_seed ? m_seed() : QByteArray(), {}};
    m_failure = content.failure;
    return std::move(content.bytes);
}

void DiskFile::removeStaleTemporaries(const QByteArray &name) const
{
    // No other save is under way, so a temp file of this user's is one that
    // a save left when it died. Others' stay: they are not ours to remove,
    // and the new temp file's own name steps around them. A folder that
    // cannot be read keeps them.
    Descriptor listed(::openat(m_folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR *folder = listed.get() >= 0 ? ::fdopendir(listed.get()) : nullptr;
    if (!folder)
        return;
    listed.release(); // closed with the folder
    const QByteArray prefix = tempFileName(name);
    while (const dirent *entry = ::readdir(folder)) {
        struct stat st {};
        if (QByteArrayView(entry->d_name).startsWith(prefix) &&
            ::fstatat(m_folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            (void)::unlinkat(m_folderFd, entry->d_name, 0);
    }
    ::closedir(folder);
}

bool DiskFile::replace(const QByteArray &bytes)
{
    if (m_lockFd < 0 || m_folderFd < 0 || (m_exists && m_fd < 0))
        return refuse(Refusal::System, EBADF);
    const QByteArray name = baseNameOf(m_target);
    // A write-protected file stays as it is, as it would if written in place.
    if (m_exists && ::faccessat(m_folderFd, name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return errno == EACCES ? refuse(Refusal::ReadOnly) : refuse(Refusal::System, errno);
    removeStaleTemporaries(name);
    // A new file gets the mode the user's umask gives it; a replacement the old one's.
    QByteArray tempName;
    int made = -1;
    for (int attempt = 0; made < 0 && attempt < 100; ++attempt) {
        tempName = tempFileName(name) + '-' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        made = ::openat(m_folderFd, tempName.constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (made < 0 && errno != EEXIST)
            break;
    }
    if (made < 0)
        return refuse(Refusal::System, errno);
    Descriptor temp(made);
    bool complete =
        writeAll(temp.get(), bytes) && (!m_exists || takeOwnerModeAndAttributes(m_fd, temp.get()));
    complete = complete && ::fsync(temp.get()) == 0 && ::close(temp.release()) == 0;
    if (!complete || ::renameat(m_folderFd, tempName.constData(), m_folderFd, name.constData()) != 0) {
        const int error = errno;
        ::unlinkat(m_folderFd, tempName.constData(), 0);
        return refuse(Refusal::System, error);
    }
    // The rename itself reaches the disk with the folder. A folder that may
    // be written but not read cannot be opened: a journalling file system
    // then takes the rename to disk with the lock file's journal commit.
    const Descriptor folderFd(::openat(m_folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    (void)::fsync(folderFd.get() >= 0 ? folderFd.get() : m_lockFd);
    return true;
}
