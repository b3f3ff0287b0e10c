/*
 * Decides in which folder Zieh.ini is read and written, and hands out SettingsFile objects for it.
 * The choice between the program's folder and the user's is fixed in m_perUser on construction.
 * readAtStartUp has to run before forWriting on the same object, because its message about a file
 * too large is also the flag that stops saving.
 */
#include "settings/SettingsLocation.h"

#include "base/AppError.h"
#include "base/StderrNotice.h"
#include "settings/DiskFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>

namespace {

// Whether this user may create a file in the folder: tried, not guessed from
// permission bits, so that root, access lists and read-only file systems
// all give their true answer.
bool mayCreateFilesIn(const QString &dir)
{
    if (!QFileInfo(dir).isDir())
        return false;
    // Opening creates a real file, with the X's replaced by a unique ending; the destructor
    // removes it again on return.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".Zieh-XXXXXX")));
    return probe.open();
}

} // namespace

SettingsLocation::SettingsLocation(const QString &programDir, const QString &userDir, bool perUser)
    : m_programDir(programDir), m_userDir(userDir), m_perUser(perUser)
{
}

SettingsLocation SettingsLocation::choose(const QString &programDir, const QString &userDir)
{
    return SettingsLocation(programDir, userDir, programDir.isEmpty() || !mayCreateFilesIn(programDir));
}

SettingsLocation SettingsLocation::besideProgram(const QString &programDir)
{
    return SettingsLocation(programDir, QString(), false);
}

SettingsLocation SettingsLocation::perUser(const QString &programDir, const QString &userDir)
{
    return SettingsLocation(programDir, userDir, true);
}

QString SettingsLocation::userDirOfThisUser()
{
    // The generic location carries no application name, so the program's own folder is added
    // below.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Ziehwart"));
}

SettingsLocation SettingsLocation::waitingWith(IEventPump &pump) const
{
    // The copy takes over m_tooLargeMessage as it is now; a later readAtStartUp on the original
    // does not reach it. The pump is held by pointer and must outlive the copy and the files it
    // hands out.
    SettingsLocation waiting = *this;
    waiting.m_lockWait = {&pump, kLockWaitLimit};
    return waiting;
}

SettingsFile SettingsLocation::forReading() const
{
    if (!m_perUser)
        return SettingsFile(SettingsFile::pathIn(m_programDir));
    const SettingsFile userFile(SettingsFile::pathIn(m_userDir)); // its name found without regard to case
    // The per-user file wins as soon as it exists. Until the first save creates it, the preset
    // beside the program is read.
    if (m_programDir.isEmpty() || QFileInfo::exists(userFile.fileName()))
        return userFile;
    return SettingsFile(SettingsFile::pathIn(m_programDir));
}

SettingsFile::Contents SettingsLocation::readAtStartUp()
{
    const SettingsFile file = forReading();
    SettingsFile::Contents stored = file.read();
    const QString name = QDir::toNativeSeparators(file.fileName());
    if (stored.tooLarge)
        m_tooLargeMessage =
            QStringLiteral("Die Einstellungsdatei %1 ist größer als %2 MB und bleibt ungelesen. "
                           "Ziehwart läuft mit den Standardeinstellungen und speichert in "
                           "dieser Sitzung nichts")
                .arg(name, QString::number(DiskFile::kMaxSizeMegabytes));
    // Unlike a file too large, this leaves m_tooLargeMessage empty, so saving stays possible.
    if (!stored.unreadReason.isEmpty())
        StderrNotice::say(
            QStringLiteral("Die Einstellungsdatei %1 bleibt ungelesen: %2. Ziehwart läuft mit den "
                           "Standardeinstellungen")
                .arg(name, stored.unreadReason));
    return stored;
}

std::optional<SettingsFile> SettingsLocation::forWriting() const
{
    if (!m_tooLargeMessage.isEmpty())
        return std::nullopt;
    const QString userFile = SettingsFile::pathIn(m_userDir);
    if (!m_perUser)
        return SettingsFile(SettingsFile::pathIn(m_programDir), {}, m_lockWait);
    // mkpath returns only a bool, so errno is cleared first and a value found afterwards is taken
    // as the reason. If it is still 0, the message names none.
    errno = 0;
    if (!QDir().mkpath(m_userDir)) {
        const int error = errno;
        throw AppError(SettingsFile::refusedWrite(
            userFile, {error ? DiskFile::Refusal::System : DiskFile::Refusal::None, error, {}}));
    }
    if (m_programDir.isEmpty())
        return SettingsFile(userFile, {}, m_lockWait);
    // A preset that cannot be read (or is too large) was read as empty at
    // start-up; the per-user file then starts empty as well.
    const QString presetName = SettingsFile(SettingsFile::pathIn(m_programDir)).fileName();
    // The lambda owns its copy of the name, so it does not depend on this object, and it reads the
    // preset only when called.
    return SettingsFile(
        userFile, [presetName] { return DiskFile::read(presetName).bytes.value_or(QByteArray()); },
        m_lockWait);
}
