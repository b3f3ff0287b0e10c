/*
 * Ties an INI document to a file on disk: the name is settled once in the constructor, and load()
 * and write() both use that result. load() passes the reader's bytes to an IniDocument and turns a
 * failed reading into an empty one. write() opens a DiskFile, lets IniDocument work out the new
 * bytes and replaces the file only if they differ. Refusals from either path become German text
 * through reasonText(), which leaves errno values to systemReasonText().
 */
#include "settings/IniFile.h"

#include "base/AppError.h"
#include "settings/DiskFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// The existing file in the same folder whose name matches without regard to
// case, preferring an exact match; otherwise the name as given.
QString resolveFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString absolute = info.absoluteFilePath();
    // exists() follows links and is false for one whose target is missing; isSymLink() keeps such
    // a link as the file meant instead of searching for another name.
    if (info.exists() || info.isSymLink())
        return absolute;
    const QDir dir = info.absoluteDir();
    // Hidden and System widen the search to dot files and to links without a target, which the
    // listing would otherwise leave out.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(entry);
    }
    return absolute;
}

} // namespace

// An empty reader is replaced here, so load() can call m_reader without a test.
IniFile::IniFile(const QString &fileName, Reader reader, std::function<QByteArray()> preset,
                 DiskFile::LockWait lockWait)
    : m_fileName(resolveFileName(fileName)), m_reader(reader ? std::move(reader) : Reader(&DiskFile::read)),
      m_preset(std::move(preset)), m_lockWait(lockWait)
{
}

IniDocument IniFile::load(bool *tooLarge, QString *unreadReason) const
{
    DiskFile::Reading reading = m_reader(m_fileName);
    if (tooLarge)
        *tooLarge = reading.tooLarge;
    // Written only on a failure, so the caller's string keeps its content after a good reading,
    // whereas *tooLarge is set either way.
    if (unreadReason && reading.failure.why != DiskFile::Refusal::None)
        *unreadReason = reasonText(reading.failure);
    // Without bytes the document is empty, and lookups in it give their default values.
    return IniDocument(std::move(reading.bytes).value_or(QByteArray()));
}

QString IniFile::refusedWriteMessage(const QString &fileName)
{
    return QStringLiteral("In %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(fileName));
}

QString IniFile::reasonText(const DiskFile::Failure &failure)
{
    switch (failure.why) {
    case DiskFile::Refusal::None:
        return QString();
    case DiskFile::Refusal::TooLarge:
        return QStringLiteral("Die Datei ist größer als %1").arg(maxSizeText());
    case DiskFile::Refusal::Busy:
        return QStringLiteral("Die Einstellungen werden gerade von einem anderen Programm geschrieben");
    case DiskFile::Refusal::NotRegular:
        return QStringLiteral("%1 ist keine gewöhnliche Datei").arg(QFile::decodeName(failure.name));
    case DiskFile::Refusal::ForeignLink:
        return QStringLiteral("Der Pfad führt über eine symbolische Verknüpfung eines anderen Benutzers zu "
                              "einer Datei, die nicht ihm gehört");
    case DiskFile::Refusal::ReadOnly:
        return QStringLiteral("Die Datei ist schreibgeschützt");
    // Leaves the switch for the text built from errno below; the other cases need no error number.
    case DiskFile::Refusal::System:
        break;
    }
    const QString why = systemReasonText(failure.error);
    if (failure.name.isEmpty())
        return why;
    // Both arguments go in with one arg() call, so a %2 within the file name is not taken for the
    // placeholder.
    return QStringLiteral("%1 lässt sich nicht öffnen: %2").arg(QFile::decodeName(failure.name), why);
}

QString IniFile::systemReasonText(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei");
    case EDQUOT:
        return QStringLiteral("Der Speicherplatz, der diesem Benutzer zusteht, ist aufgebraucht");
    case EROFS:
        return QStringLiteral("Das Dateisystem ist nur zum Lesen eingehängt");
    case EACCES:
    case EPERM:
        return QStringLiteral("Die Zugriffsrechte erlauben es nicht");
    case ELOOP:
        return QStringLiteral("Der Pfad führt über zu viele symbolische Verknüpfungen");
    // A missing file is no failure here, as it reads as empty and a write creates it; what is
    // missing is therefore the folder.
    case ENOENT:
        return QStringLiteral("Der Ordner existiert nicht");
    case ENOTDIR:
    case EEXIST: // a folder to be made where something else is
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case EISDIR:
        return QStringLiteral("Der Pfad nennt einen Ordner");
    case EFBIG:
        return QStringLiteral("Die Datei würde größer, als das System zulässt");
    case EIO:
        return QStringLiteral("Beim Zugriff auf den Datenträger ist ein Ein-/Ausgabefehler aufgetreten");
    case ENAMETOOLONG:
        return QStringLiteral("Der Pfad ist zu lang");
    default:
        // Gives the symbolic name, such as EBUSY, or null for a number the C library does not
        // know; the number itself is shown then.
        const char *name = ::strerrorname_np(error);
        return QStringLiteral("Das System meldet den Fehler %1")
            .arg(name ? QString::fromLatin1(name) : QString::number(error));
    }
}

QString IniFile::maxSizeText()
{
    // Whole megabytes, the rest dropped: 16777216 / 1048576 gives 16.
    return QStringLiteral("%1 MB").arg(DiskFile::kMaxSize / (1024 * 1024));
}

void IniFile::write(const std::vector<IniChange> &changes)
{
    // One object serves the whole write: the bytes it hands over are the ones changed and put
    // back, so no other state of the file comes in between.
    DiskFile file(m_fileName, m_preset, m_lockWait);
    if (!file.open())
        throw AppError(refusedWriteMessage(m_fileName) + QStringLiteral(": ") + reasonText(file.failure()));
    const IniDocument before(file.takeContent());
    // The comparison after this is on bytes, not values: a line x = 1 set to 1 becomes x=1 and
    // counts as a change.
    const QByteArray after = before.withValues(changes);
    // Nothing to replace when the values are already there.
    if (after != before.bytes() && !file.replace(after))
        throw AppError(refusedWriteMessage(m_fileName) + QStringLiteral(": ") + reasonText(file.failure()));
}
