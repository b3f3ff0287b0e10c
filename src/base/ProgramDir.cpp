#include "base/ProgramDir.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

QString programDirOf(const QByteArray &exePath)
{
    if (!exePath.startsWith('/'))
        return {};
    // Not std::filesystem::canonical(): it touches some 190 KiB more of libstdc++ at each start.
    char *resolved = ::realpath(exePath.constData(), nullptr);
    if (!resolved)
        return {};
    const QByteArray file(resolved);
    std::free(resolved);
    const qsizetype slash = file.lastIndexOf('/');
    // For "/zieh" the slash is at 0, and the folder is "/", not an empty name.
    const QByteArray folder = slash <= 0 ? QByteArrayLiteral("/") : file.first(slash);
    const QString text = QFile::decodeName(folder);
    if (QFile::encodeName(text) == folder)
        return text;
    const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

QString programDir()
{
    return programDirOf(QByteArrayLiteral("/proc/self/exe"));
}

QStringList moduleLocationsIn(const QString &folder, const QString &fileName)
{
    if (!QDir::isAbsolutePath(folder))
        return {};
    const QString inLibraryFolder = folder + u'/' + QStringLiteral(ZIEHWART_MODULE_DIR) + u'/' + fileName;
    // A folder reached through its descriptor must keep its "..": the
    // system resolves it from the real folder, a cleaned path would not.
    const bool throughDescriptor = folder.startsWith(QStringLiteral("/proc/self/fd/"));
    return {QDir(folder).filePath(fileName),
            throughDescriptor ? inLibraryFolder : QDir::cleanPath(inLibraryFolder)};
}
