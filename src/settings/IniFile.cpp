/*
 * Reads an INI file whole into an IniDocument and saves changes by replacing its content. The
 * constructor settles the file's name once, and reading, writing and the error texts all use that
 * name. A write opens a DiskFile, takes the current content from it, lets IniDocument work out the
 * new bytes and replaces the file only when they differ. A refusal on opening or replacing becomes
 * an AppError, its text built by the message functions here.
 */
#include "settings/IniFile.h"

#include "base/AppError.h"
#include "settings/DiskFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The existing file in the same folder whose name matches without regard to
// case, preferring an exact match; otherwise the name as given.
QString resolveFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString absolute = info.absoluteFilePath();
    // exists() looks through a link at its target, so a link to a missing file needs isSymLink()
    // to count as an exact match.
    if (info.exists() || info.isSymLink())
        return absolute;
    const QDir dir = info.absoluteDir();
    // On Unix, QDir::System also lists broken links, so such a link is found too when its name
    // differs only in case.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(entry);
    }
    return absolute;
}

} // namespace

// An empty reader is replaced at once, because load() calls m_reader untested and calling an empty
// std::function throws.
IniFile::IniFile(const QString &fileName, Reader reader, std::function<QByteArray()> preset,
                 DiskFile::LockWait lockWait)
    : m_fileName(resolveFileName(fileName)), m_reader(reader ? std::move(reader) : Reader(&DiskFile::read)),
      m_preset(std::move(preset)), m_lockWait(lockWait)
{
}

IniDocument IniFile::load(bool *tooLarge) const
{
    DiskFile::Reading reading = m_reader(m_fileName);
    if (tooLarge)
        *tooLarge = reading.tooLarge;
    // Without bytes the document is built from an empty array, so a caller gets the same result
    // for a missing, unread or empty file.
    return IniDocument(std::move(reading.bytes).value_or(QByteArray()));
}

QString IniFile::refusedWriteMessage(const QString &fileName)
{
    return QStringLiteral("In %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(fileName));
}

QString IniFile::busyMessage(const QString &fileName)
{
    return refusedWriteMessage(fileName) +
           QStringLiteral(": Die Einstellungen werden gerade von einem anderen Programm geschrieben");
}

QString IniFile::tooLargeMessage(const QString &fileName)
{
    return refusedWriteMessage(fileName) + QStringLiteral(": Die Datei ist größer als %1").arg(maxSizeText());
}

QString IniFile::maxSizeText()
{
    return QStringLiteral("%1 MB").arg(DiskFile::kMaxSize / (1024 * 1024));
}

void IniFile::write(const std::vector<IniChange> &changes)
{
    DiskFile file(m_fileName, m_preset, m_lockWait);
    if (!file.open()) {
        switch (file.refusal()) {
        case DiskFile::Refusal::Busy:
            throw AppError(busyMessage(m_fileName));
        case DiskFile::Refusal::TooLarge:
            throw AppError(tooLargeMessage(m_fileName));
        default:
            throw AppError(refusedWriteMessage(m_fileName));
        }
    }
    // The base is what DiskFile holds now, not an earlier load(), so values another program saved
    // in between are kept. The injected reader plays no part in a write.
    const IniDocument before(file.takeContent());
    const QByteArray after = before.withValues(changes);
    // Nothing to replace when the values are already there.
    if (after != before.bytes() && !file.replace(after))
        throw AppError(refusedWriteMessage(m_fileName));
}
