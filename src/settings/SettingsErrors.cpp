/*
 * Puts the outcomes of DiskFile operations into German messages for the user. reason() picks the
 * sentence for a refusal and turns to systemReason() when only an errno value explains it. The
 * other functions build the messages around it: one for a refused write, two for a settings file
 * left unread. Nothing is stored, so the calls need no order, and the sentences end without a full
 * stop so that they can be joined to others.
 */
#include "settings/SettingsErrors.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace {

QString systemReason(int error)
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
    // Blames the folder, not the file: the sentence fits a path that cannot be reached.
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
        // Null for a number unknown to the C library, in which case the message shows the number.
        const char *name = ::strerrorname_np(error);
        return QStringLiteral("Das System meldet den Fehler %1")
            .arg(name ? QString::fromLatin1(name) : QString::number(error));
    }
}

} // namespace

namespace SettingsErrors {

QString refusedWrite(const QString &fileName)
{
    return QStringLiteral("In %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(fileName));
}

QString reason(const DiskFile::Failure &failure)
{
    // No default: a refusal without a case of its own would end up at the errno text below, as
    // System does.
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
    case DiskFile::Refusal::System:
        break;
    }
    const QString why = systemReason(failure.error);
    // The name is optional. With /etc/x and EACCES the result is "/etc/x lässt sich nicht öffnen:
    // Die Zugriffsrechte erlauben es nicht"; without a name only the second half remains.
    if (failure.name.isEmpty())
        return why;
    return QStringLiteral("%1 lässt sich nicht öffnen: %2").arg(QFile::decodeName(failure.name), why);
}

// Shared by reason() and tooLargeToRead(), so both state the limit that DiskFile has. The integer
// division rounds down to whole megabytes.
QString maxSizeText()
{
    return QStringLiteral("%1 MB").arg(DiskFile::kMaxSize / (1024 * 1024));
}

// Differs from unread() in also telling the user that nothing is saved in this session.
QString tooLargeToRead(const QString &fileName)
{
    return QStringLiteral(
               "Die Einstellungsdatei %1 ist größer als %2 und bleibt ungelesen. Ziehwart läuft mit "
               "den Standardeinstellungen und speichert in dieser Sitzung nichts")
        .arg(QDir::toNativeSeparators(fileName), maxSizeText());
}

// reason goes into the middle of the text and is followed by a full stop here, so it must come
// without one, as reason() gives it.
QString unread(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Die Einstellungsdatei %1 bleibt ungelesen: %2. Ziehwart läuft mit den "
                          "Standardeinstellungen")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

} // namespace SettingsErrors
