/*
 * Supplies the steps around replacing a file: routeOf() follows a path link by link to the file it
 * leads to, writeAll() fills a descriptor, and takeOwnerModeAndAttributes() carries one open
 * file's properties over to another. The functions share no state and leave the descriptors they
 * are given open. routeOf() reports a failure as an errno value in its result, the two bool
 * functions by returning false.
 */
#include "settings/PosixFile.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace PosixFile {

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as a refusal too; going on would repeat the same call without
        // progress.
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

QByteArray baseNameOf(const QByteArray &path)
{
    // Without a slash lastIndexOf() gives -1, and the slice from 0 is the whole path.
    return path.sliced(path.lastIndexOf('/') + 1);
}

Route routeOf(const QByteArray &path)
{
    // The parts still to walk; what is walked has no link in it.
    QList<QByteArray> parts = path.split('/');
    QByteArray walked;
    if (!path.startsWith('/')) {
        char *cwd = ::getcwd(nullptr, 0);
        if (!cwd)
            return {{}, {}, errno};
        walked = cwd;
        std::free(cwd);
        // Cleared because each step adds its own slash: "/" plus "/a" would give "//a".
        if (walked == "/")
            walked.clear();
    }
    Route route;
    while (!parts.isEmpty()) {
        const QByteArray part = parts.takeFirst();
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            // Cutting the text is enough, since walked has no links in it. From /a/b it leaves /a,
            // and at the root it stays empty.
            walked.truncate(std::max<qsizetype>(walked.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray next = walked + '/' + part;
        struct stat st {};
        if (::lstat(next.constData(), &st) != 0) {
            // Only the last part may be missing. A trailing slash leaves an empty part in the
            // list, so a missing "a/" is an error.
            if (errno != ENOENT || !parts.isEmpty())
                return {{}, {}, errno};
            walked = next; // a file yet to be made
            break;
        }
        if (S_ISLNK(st.st_mode)) {
            char buffer[PATH_MAX];
            const ssize_t n = ::readlink(next.constData(), buffer, sizeof buffer);
            // The limit of 40 links ends a loop such as a to b to a. A completely filled buffer
            // may hold a cut-off target, so it is refused as well.
            if (route.linkOwners.size() >= 40 || n <= 0 || n == ssize_t(sizeof buffer))
                return {{}, {}, ELOOP};
            route.linkOwners.push_back(st.st_uid);
            const QByteArray link(buffer, n);
            if (link.startsWith('/'))
                walked.clear();
            // The link's own parts come before the rest. walked still names the link's folder, so
            // a relative target starts there.
            parts = link.split('/') + parts;
            continue;
        }
        if (!parts.isEmpty() && !S_ISDIR(st.st_mode))
            return {{}, {}, ENOTDIR};
        walked = next;
    }
    // Nothing walked, or only "..": the root folder, no file in it.
    if (walked.isEmpty())
        return {{}, {}, EISDIR};
    route.target = walked;
    return route;
}

bool takeOwnerModeAndAttributes(int from, int to)
{
    struct stat old {};
    if (::fstat(from, &old) != 0)
        return false;
    // Where neither can be given, the new file keeps this user's owner and group.
    [[maybe_unused]] const bool ownerGiven =
        ::fchown(to, old.st_uid, old.st_gid) == 0 || ::fchown(to, static_cast<uid_t>(-1), old.st_gid) == 0;
    // After the change of owner, because that can clear the set-user-ID and set-group-ID bits.
    if (::fchmod(to, old.st_mode & 07777) != 0)
        return false;
    // The first call asks for the size only; a failure counts as no attributes.
    std::vector<char> names(static_cast<std::size_t>(std::max<ssize_t>(::flistxattr(from, nullptr, 0), 0)));
    const ssize_t size =
        names.empty() ? 0 : std::max<ssize_t>(::flistxattr(from, names.data(), names.size()), 0);
    std::vector<char> value;
    // The names lie one after the other, each ended by a NUL, hence the step of length + 1.
    for (const char *name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0)
            continue;
        value.resize(static_cast<std::size_t>(length));
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got >= 0)
            (void)::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
    }
    return true;
}

} // namespace PosixFile
