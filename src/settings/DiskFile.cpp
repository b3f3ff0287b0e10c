#include "settings/DiskFile.h"

#include "base/IEventPump.h"
#include "settings/PosixFile.h"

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

} // namespace

using namespace PosixFile;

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
