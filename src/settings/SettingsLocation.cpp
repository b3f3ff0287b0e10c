#include "settings/SettingsLocation.h"

#include "base/AppError.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Whether this user may create a file in the folder: tried, not guessed from
// permission bits, so that root, access lists, read-only file systems and
// Windows' protected folders all give their true answer.
bool mayCreateFilesIn(const QString &dir)
{
    if (!QFileInfo(dir).isDir())
        return false;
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
    return SettingsLocation(programDir, userDir, !mayCreateFilesIn(programDir));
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
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Ziehwart"));
}

bool SettingsLocation::userFileExists() const
{
    // The name as the file itself finds it, without regard to case.
    return QFileInfo::exists(SettingsFile(m_userDir).fileName());
}

SettingsFile SettingsLocation::forReading() const
{
    if (m_perUser && userFileExists())
        return SettingsFile(m_userDir);
    return SettingsFile(m_programDir);
}

SettingsFile SettingsLocation::forWriting() const
{
    if (!m_perUser)
        return SettingsFile(m_programDir);
    if (!userFileExists())
        copyPresetToUserDir();
    return SettingsFile(m_userDir);
}

void SettingsLocation::copyPresetToUserDir() const
{
    const QString target = SettingsFile::pathIn(m_userDir);
    const auto refused = [&target] { return AppError(IniFile::refusedWriteMessage(target)); };

    // A preset that cannot be read was read as empty at start-up; the copy
    // then starts empty as well.
    QByteArray preset;
    QFile presetFile(SettingsFile(m_programDir).fileName());
    if (presetFile.open(QIODevice::ReadOnly))
        preset = presetFile.readAll();

    if (!QDir().mkpath(m_userDir))
        throw refused();
    // Complete or not at all: a per-user file without the preset's lines
    // would hide them for good.
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || copy.write(preset) != preset.size()) {
        copy.cancelWriting();
        throw refused();
    }
    if (!copy.commit())
        throw refused();
}
