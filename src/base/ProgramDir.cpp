/*
 * Resolves the program file's path, cuts off the last component and returns the folder as a
 * QString, or as a descriptor path if the name does not survive decoding.
 */
#include "base/ProgramDir.h"

#include <QFile>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

QString programDirOf(const QByteArray &exePath)
{
    if (!exePath.startsWith('/'))
        return {};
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
