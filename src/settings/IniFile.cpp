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
    if (info.exists() || info.isSymLink())
        return absolute;
    const QDir dir = info.absoluteDir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(entry);
    }
    return absolute;
}

} // namespace

IniFile::IniFile(const QString &fileName, Reader reader)
    : m_fileName(resolveFileName(fileName)), m_reader(reader ? std::move(reader) : Reader(&DiskFile::read))
{
}

IniDocument IniFile::load() const
{
    return IniDocument(m_reader(m_fileName).value_or(QByteArray()));
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return load().readString(section, key, defaultValue);
}

std::int32_t IniFile::readInteger(const QString &section, const QString &key, std::int32_t defaultValue) const
{
    return load().readInteger(section, key, defaultValue);
}

QString IniFile::refusedWriteMessage(const QString &fileName)
{
    return QStringLiteral("In %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(fileName));
}

void IniFile::writeInteger(const QString &section, const QString &key, std::int32_t value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    DiskFile file(m_fileName);
    bool written = file.open();
    if (written) {
        const IniDocument before(file.takeContent());
        const QByteArray after = before.withValue(section, key, value);
        // Nothing to replace when the value is already there.
        written = after == before.bytes() || file.replace(after);
    }
    if (!written)
        throw AppError(refusedWriteMessage(m_fileName));
}
