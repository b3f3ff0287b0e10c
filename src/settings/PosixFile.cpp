/*
 * Opens, writes and describes files through POSIX calls, and works out which file a path leads to.
 * Failures come back as -1, false or an empty path, not as exceptions. targetOf() finds the end of
 * a chain of links and mayFollowLinks() judges the owners along that chain, taking the target as
 * its second argument. The last two functions carry owner, mode and extended attributes from an
 * old file to a new one through open descriptors.
 */
#include "settings/PosixFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace PosixFile {

int openRegular(const QByteArray &path)
{
    struct stat st {};
    // A failed stat is not handled here, since the open below then decides.
    if (::stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return -1;
    // The path may come to name something else after the stat. O_NONBLOCK keeps the open from
    // hanging on a FIFO, and the fstat that follows checks the file really opened.
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    // The caller owns the descriptor from here on; on the earlier returns Descriptor closes it.
    return fd.release();
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        // A signal arrived before anything was written, so the same rest is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as a refusal too, or the loop might never end.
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
    // "/a" gives "/", because cutting before the slash would leave an empty path; "x/y" gives "x".
    return slash == 0 ? QByteArrayLiteral("/") : path.first(slash);
}

QByteArray baseNameOf(const QByteArray &path)
{
    // Without a slash lastIndexOf gives -1, so the slice starts at 0 and keeps the whole name.
    return path.sliced(path.lastIndexOf('/') + 1);
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QByteArray targetOf(QByteArray path)
{
    // The limit ends the walk when links lead in a circle.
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
        // Something is there that is no link, yet realpath failed, so the target cannot be told.
        if (!S_ISLNK(st.st_mode))
            return {};
        // A link to a missing file: one step along it.
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(path.constData(), buffer, sizeof buffer);
        // readlink cuts a long target without an error and adds no NUL; a full buffer therefore
        // counts as cut.
        if (n <= 0 || n == ssize_t(sizeof buffer))
            return {};
        const QByteArray link(buffer, n);
        // A relative link starts from the folder it lies in: "/a/b" pointing to "../c" gives
        // "/a/../c", which realpath tidies on the next round.
        path = link.startsWith('/') ? link : joined(folderOf(path), link);
    }
    return {};
}

bool mayFollowLinks(const QByteArray &path, const QByteArray &target)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return true; // no link to follow
    struct stat folder {};
    if (::stat(folderOf(path).constData(), &folder) != 0)
        return false;
    const uid_t user = ::geteuid();
    // Two owners are accepted: the effective user, and the owner of the folder named in the
    // original path. That folder stays the measure even when the links lead elsewhere.
    const auto trusted = [&](uid_t owner) { return owner == user || owner == folder.st_uid; };
    QByteArray at = path;
    // lstat describes the link itself, so st_uid below is the link's owner and not its target's.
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

bool takeOwnerAndMode(int fd, const struct stat &old)
{
    // Where neither can be given, the new file keeps this user's owner and group.
    [[maybe_unused]] const bool ownerGiven =
        ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    // The mode comes after the owner because changing the owner can clear the set-user-ID and
    // set-group-ID bits. The mask drops the file type from st_mode.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

void takeAttributes(int from, int to)
{
    // A size of 0 asks only for the length needed; the second call fetches the names and fails if
    // the list has outgrown the buffer meanwhile.
    ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size <= 0)
        return;
    std::vector<char> names(static_cast<std::size_t>(size));
    size = ::flistxattr(from, names.data(), names.size());
    if (size <= 0)
        return;
    std::vector<char> value;
    // The names lie one after another, each ended by a NUL, hence the step of strlen plus one.
    for (const char *name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0)
            continue;
        value.resize(static_cast<std::size_t>(length));
        // The value may have shrunk since its length was asked, so only the bytes now received are
        // passed on.
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got >= 0)
            (void)::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
    }
}

} // namespace PosixFile
