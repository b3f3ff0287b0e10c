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

IniFile::IniFile(const QString &fileName, Reader reader, std::function<QByteArray()> preset)
    : m_fileName(resolveFileName(fileName)), m_reader(reader ? std::move(reader) : Reader(&DiskFile::read)),
      m_preset(std::move(preset))
{
}

IniDocument IniFile::load() const
{
    return IniDocument(m_reader(m_fileName).value_or(QByteArray()));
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
    write({{section, key, value}});
}

void IniFile::write(const std::vector<IniChange> &changes)
{
    DiskFile file(m_fileName, m_preset);
    bool written = file.open();
    if (written) {
        const IniDocument before(file.takeContent());
        const QByteArray after = before.withValues(changes);
        // Nothing to replace when the values are already there.
        written = after == before.bytes() || file.replace(after);
    }
    if (!written)
        throw AppError(refusedWriteMessage(m_fileName));
}
