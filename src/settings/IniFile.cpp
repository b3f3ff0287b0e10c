#include "settings/IniFile.h"

#include "platform/AppError.h"
#include "settings/Cp1252.h"
#include "platform/IntegerText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace {

struct Line {
    QByteArray content;    // the line without its terminator
    QByteArray terminator; // "\n", "\r\n" or empty for a last line without one
};

enum class LineKind { Other, Section, Entry };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;  // section name or key
    QString value; // value of an entry
};

std::vector<Line> splitLines(const QByteArray &bytes)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', start);
        if (nl < 0) {
            lines.push_back({bytes.mid(start), QByteArray()});
            break;
        }
        qsizetype end = nl;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.push_back({bytes.mid(start, end - start), bytes.mid(end, nl + 1 - end)});
        start = nl + 1;
    }
    return lines;
}

ParsedLine parse(const Line &line)
{
    const QString text = Cp1252::decode(line.content).trimmed();
    ParsedLine parsed;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        parsed.kind = LineKind::Section;
        parsed.name = (close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
        return parsed;
    }
    if (text.startsWith(u';'))
        return parsed;
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return parsed;
    parsed.kind = LineKind::Entry;
    parsed.name = text.left(eq).trimmed();
    parsed.value = text.mid(eq + 1).trimmed();
    return parsed;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a section and one of its keys stand in the file.
struct Location {
    std::optional<std::size_t> header;
    std::size_t sectionEnd = 0; // one past the section's last line
    std::optional<std::size_t> entry;
    QString value;
};

Location locate(const std::vector<Line> &lines, const QString &section, const QString &key)
{
    Location where;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = parse(lines[i]);
        if (parsed.kind == LineKind::Section) {
            if (where.header)
                return where; // the first section of that name is the one that counts
            if (sameName(parsed.name, section)) {
                where.header = i;
                where.sectionEnd = i + 1;
            }
            continue;
        }
        if (!where.header)
            continue;
        where.sectionEnd = i + 1;
        if (parsed.kind == LineKind::Entry && !where.entry && sameName(parsed.name, key)) {
            where.entry = i;
            where.value = parsed.value;
        }
    }
    return where;
}

// The existing file in the same folder whose name matches without regard to
// case, preferring an exact match; otherwise the name as given.
QString resolveFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString absolute = info.absoluteFilePath();
    if (info.exists())
        return absolute;
    const QDir dir = info.absoluteDir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (sameName(entry, info.fileName()))
            return dir.absoluteFilePath(entry);
    }
    return absolute;
}

std::optional<QByteArray> readBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

IniFile::IniFile(const QString &fileName)
    : m_fileName(resolveFileName(fileName))
{
}

std::optional<QString> IniFile::lookup(const QString &section, const QString &key) const
{
    const auto bytes = readBytes(m_fileName);
    if (!bytes)
        return std::nullopt;
    const Location where = locate(splitLines(*bytes), section, key);
    if (!where.entry)
        return std::nullopt;
    return where.value.left(kMaxValueLength);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return lookup(section, key).value_or(defaultValue);
}

std::int32_t IniFile::readInteger(const QString &section, const QString &key, std::int32_t defaultValue) const
{
    const std::optional<QString> value = lookup(section, key);
    return value ? IntegerText::tryParse(*value).value_or(defaultValue) : defaultValue;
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
    const auto refused = [this] { return AppError(refusedWriteMessage(m_fileName)); };

    std::vector<Line> lines;
    if (QFileInfo::exists(m_fileName)) {
        const auto bytes = readBytes(m_fileName);
        if (!bytes)
            throw refused();
        lines = splitLines(*bytes);
    }

    // New lines follow the file's own line ends.
    QByteArray eol = "\n";
    for (const Line &line : lines) {
        if (!line.terminator.isEmpty()) {
            eol = line.terminator;
            break;
        }
    }

    const Line entry{Cp1252::encode(QString(key + u'=' + value)), eol};
    const Location where = locate(lines, section, key);
    if (where.entry) {
        lines[*where.entry].content = entry.content;
    } else {
        std::size_t insertAt = lines.size();
        if (where.header) {
            // After the section's last line that is not blank.
            insertAt = *where.header + 1;
            for (std::size_t i = *where.header + 1; i < where.sectionEnd; ++i) {
                if (!Cp1252::decode(lines[i].content).trimmed().isEmpty())
                    insertAt = i + 1;
            }
        }
        if (insertAt > 0 && lines[insertAt - 1].terminator.isEmpty())
            lines[insertAt - 1].terminator = eol;
        std::vector<Line> added;
        if (!where.header)
            added.push_back({Cp1252::encode(QString(u'[' + section + u']')), eol});
        added.push_back(entry);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());
    }

    QByteArray bytes;
    for (const Line &line : lines)
        bytes += line.content + line.terminator;

    // A new file beside the old one, renamed over it once complete: a refused
    // or interrupted write never leaves a torn file. Only where the folder
    // refuses new files is the file itself rewritten in place.
    // Unbuffered, so that a short write (disk full, size limit) shows in the
    // count that write() returns; buffered, QSaveFile would commit the
    // truncated file as if nothing had happened.
    QSaveFile file(m_fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw refused();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw refused();
    }
    if (!file.commit())
        throw refused();
}
