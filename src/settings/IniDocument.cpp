/*
 * Finds sections and keys in the raw bytes of an INI file by offset and builds the bytes with new
 * values. A lookup goes through section(), which caches a section's span, to findEntry(), which
 * scans the section at first and uses a sorted hash index from the second request on. The const
 * methods fill these caches, so threads that share a document need a lock even for reading. The
 * cached offsets stay right because no method here alters m_bytes: withValues() gathers its edits
 * in IniEdits and returns a new array.
 */
#include "settings/IniDocument.h"

#include "base/IntegerText.h"
#include "settings/Cp1252.h"
#include "settings/IniEdits.h"
#include "settings/IniLine.h"
#include "settings/IniName.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kOffsetBits = 40; // files up to 1 TiB
constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << kOffsetBits) - 1;

// The hash loses its low 8 bits, so different names can share the upper part: 0x12345678 and
// 0x123456FF both put 0x123456 above the offset. Lookups therefore compare the name itself after a
// hit.
std::uint64_t indexKey(std::uint32_t hash, qsizetype offset)
{
    // 24 bits of the hash above the offset: sorted, the entries of one hash
    // stand together in file order.
    return (std::uint64_t{hash >> 8} << kOffsetBits) | static_cast<std::uint64_t>(offset);
}

} // namespace

// m_start is worked out from m_bytes, as the parameter has been moved from by then; this needs
// m_bytes to be declared before m_start.
IniDocument::IniDocument(QByteArray bytes)
    : m_bytes(std::move(bytes)), m_start(m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0)
{
}

QString IniDocument::oneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the LF that follows stands for both
        if (c == u'\r' || c == u'\n')
            line.append(u' ');
        else if (c != u'\0')
            line.append(c);
    }
    return line;
}

// begin may lie anywhere in the line; the span runs from there. A CR is left out only right before
// the LF, so a lone CR stays content.
IniDocument::Span IniDocument::lineAt(qsizetype begin) const
{
    const char *data = m_bytes.constData();
    const auto *nl = static_cast<const char *>(
        std::memchr(data + begin, '\n', static_cast<std::size_t>(m_bytes.size() - begin)));
    if (!nl)
        return {begin, m_bytes.size()};
    qsizetype end = nl - data;
    if (end > begin && data[end - 1] == '\r')
        --end;
    return {begin, end};
}

qsizetype IniDocument::nextLine(Span line) const
{
    // line.end stands on the line end or at the end of the bytes. For "a=1\r\n" it is 3, and
    // stepping over CR and LF gives 5; a last line without a line end gives the size.
    qsizetype next = line.end;
    if (next < m_bytes.size() && m_bytes[next] == '\r')
        ++next;
    return next < m_bytes.size() ? next + 1 : next;
}

QByteArrayView IniDocument::content(Span line) const
{
    return QByteArrayView(m_bytes).sliced(line.begin, line.end - line.begin);
}

QByteArray IniDocument::lineEnd() const
{
    const qsizetype nl = m_bytes.indexOf('\n');
    return nl > 0 && m_bytes[nl - 1] == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

void IniDocument::scanHeaders() const
{
    // Only lines with a '[' can be headers: the search goes from one to the
    // next, and a '[' is a header's when nothing but blanks stands before it
    // in its line.
    m_headers.emplace();
    const char *data = m_bytes.constData();
    for (qsizetype at = 0; at < m_bytes.size();) {
        const auto *bracket = static_cast<const char *>(
            std::memchr(data + at, '[', static_cast<std::size_t>(m_bytes.size() - at)));
        if (!bracket)
            break;
        qsizetype lineBegin = bracket - data;
        // The LF is tested for itself because it is white space too, and the walk would run on
        // into the line above. Stopping at m_start keeps a byte order mark out of the header line.
        while (lineBegin > m_start && data[lineBegin - 1] != '\n' && Cp1252::isSpace(data[lineBegin - 1]))
            --lineBegin;
        if (lineBegin == m_start || data[lineBegin - 1] == '\n')
            m_headers->push_back(lineBegin);
        at = nextLine(lineAt(bracket - data));
    }
}

std::optional<IniDocument::Span> IniDocument::findSection(const IniName &name) const
{
    if (!m_headers) {
        scanHeaders();
        // Their names' hashes with their places in the list, sorted: the
        // headers of one name stand together in file order.
        m_headerIndex.reserve(m_headers->size());
        for (std::size_t i = 0; i < m_headers->size(); ++i) {
            const IniLine header = IniLine::parse(content(lineAt((*m_headers)[i])));
            m_headerIndex.push_back(indexKey(IniName::hashOf(header.name), static_cast<qsizetype>(i)));
        }
        std::sort(m_headerIndex.begin(), m_headerIndex.end());
    }
    // With offset 0 this is the lowest key of the hash, so lower_bound() lands on its first header
    // in the file. A match ends at the next header of whatever name, so sections of the same name
    // are not joined.
    const std::uint64_t first = indexKey(name.hash(), 0);
    auto it = std::lower_bound(m_headerIndex.begin(), m_headerIndex.end(), first);
    for (; it != m_headerIndex.end() && (*it & ~kOffsetMask) == first; ++it) {
        const auto i = static_cast<std::size_t>(*it & kOffsetMask);
        if (name.matches(IniLine::parse(content(lineAt((*m_headers)[i]))).name)) {
            const qsizetype end = i + 1 < m_headers->size() ? (*m_headers)[i + 1] : m_bytes.size();
            return Span{(*m_headers)[i], end};
        }
    }
    return std::nullopt;
}

// The reference points into a vector, and a later call that adds a section may move its elements:
// use it before asking for another section. A section the file lacks is cached too, without a
// body.
IniDocument::SectionCache &IniDocument::section(const QString &name) const
{
    const IniName wanted(name);
    for (SectionCache &cached : m_sections) {
        if (cached.name.compare(name, Qt::CaseInsensitive) == 0)
            return cached;
    }
    m_sections.push_back({name, findSection(wanted), 0, {}});
    return m_sections.back();
}

template <typename Visit> bool IniDocument::forEachEntry(Span body, Visit visit) const
{
    // Only lines with a '=' can be entries: the search goes from one to the
    // next, past the section's header line, and takes each such line whole.
    const char *data = m_bytes.constData();
    for (qsizetype at = nextLine(lineAt(body.begin)); at < body.end;) {
        const auto *eq =
            static_cast<const char *>(std::memchr(data + at, '=', static_cast<std::size_t>(body.end - at)));
        if (!eq)
            break;
        qsizetype lineBegin = eq - data;
        while (lineBegin > at && data[lineBegin - 1] != '\n')
            --lineBegin;
        const Span line = lineAt(lineBegin);
        const IniLine parsed = IniLine::parse(content(line));
        if (parsed.kind == IniLine::Kind::Entry && !visit(line, parsed))
            return false;
        // Going on after the whole line means that each line is visited once: in "a=b=c" the
        // second '=' is never searched for.
        at = nextLine(line);
    }
    return true;
}

std::optional<IniDocument::Span> IniDocument::scanForEntry(Span body, const IniName &key) const
{
    std::optional<Span> found;
    forEachEntry(body, [&](Span line, const IniLine &parsed) {
        if (key.matches(parsed.name))
            found = line;
        // False ends the walk, so the first of several entries with this key is the one found.
        return !found;
    });
    return found;
}

void IniDocument::buildKeyIndex(SectionCache &section) const
{
    // Counted first, so that the index is allocated once at its final size.
    std::vector<std::uint64_t> &index = section.keyIndex;
    std::size_t entries = 0;
    forEachEntry(*section.body, [&entries](Span, const IniLine &) { return ++entries, true; });
    index.reserve(entries);
    forEachEntry(*section.body, [&index](Span line, const IniLine &parsed) {
        index.push_back(indexKey(IniName::hashOf(parsed.name), line.begin));
        return true;
    });
    // Entries of one hash are now in file order, so findEntry() meets the first duplicate first,
    // just as scanForEntry() does.
    std::sort(index.begin(), index.end());
}

std::optional<IniDocument::Span> IniDocument::findEntry(SectionCache &section, const IniName &key) const
{
    if (!section.body)
        return std::nullopt;
    // One lookup in a section reads through it; from the second on, the
    // section's keys are indexed.
    if (++section.lookups == 1 || m_bytes.size() > qsizetype(kOffsetMask))
        return scanForEntry(*section.body, key);
    if (section.lookups == 2)
        buildKeyIndex(section);
    const std::uint64_t first = indexKey(key.hash(), 0);
    auto it = std::lower_bound(section.keyIndex.begin(), section.keyIndex.end(), first);
    for (; it != section.keyIndex.end() && (*it & ~kOffsetMask) == first; ++it) {
        const Span line = lineAt(static_cast<qsizetype>(*it & kOffsetMask));
        if (key.matches(IniLine::parse(content(line)).name))
            return line;
    }
    return std::nullopt;
}

std::optional<QByteArrayView> IniDocument::value(const QString &sectionName, const QString &key) const
{
    const std::optional<Span> entry = findEntry(section(sectionName), IniName(key));
    if (!entry)
        return std::nullopt;
    return IniLine::parse(content(*entry)).value;
}

QString IniDocument::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const std::optional<QByteArrayView> bytes = value(section, key);
    // The cut can be made before decoding because one byte is one character: of 3000 bytes, the
    // first 2047 are decoded.
    return bytes ? Cp1252::decode(bytes->first(std::min<qsizetype>(bytes->size(), kMaxValueLength)))
                 : defaultValue;
}

std::int32_t IniDocument::readInteger(const QString &section, const QString &key,
                                      std::int32_t defaultValue) const
{
    const std::optional<QByteArrayView> bytes = value(section, key);
    if (!bytes)
        return defaultValue;
    const QString text = Cp1252::decode(bytes->first(std::min<qsizetype>(bytes->size(), kMaxValueLength)));
    return IntegerText::tryParse(text).value_or(defaultValue);
}

// In "[a]\nx=1\n\n[b]" the header gives 4, the entry moves that to 8 and the blank line leaves it
// there, so a new entry goes in above the blank line that separates the sections.
qsizetype IniDocument::afterLastContentLine(Span body) const
{
    Span line = lineAt(body.begin);
    qsizetype after = nextLine(line); // past the header
    for (qsizetype at = after; at < body.end; at = nextLine(line)) {
        line = lineAt(at);
        if (!IniLine::isBlank(content(line)))
            after = nextLine(line);
    }
    return after;
}

QByteArray IniDocument::withValues(const std::vector<IniChange> &changes) const
{
    IniEdits edits(lineEnd());
    for (const IniChange &given : changes) {
        // Done before the lookup, so that the key searched for is the key written, and a line
        // break in a value cannot start a line of its own.
        const IniChange change{oneLine(given.section), oneLine(given.key), oneLine(given.value)};
        const QByteArray entryLine = Cp1252::encode(QString(change.key + u'=' + change.value));
        SectionCache &cached = section(change.section);
        // The lookup sees the bytes as read, not the earlier changes; a key given twice is brought
        // together in IniEdits.
        if (const std::optional<Span> entry = findEntry(cached, IniName(change.key)))
            edits.replaceLine(entry->begin, entry->end, entryLine);
        else if (!cached.body)
            edits.addToNewSection(change.section, change.key, entryLine);
        else
            edits.insertLine(change.section, change.key, entryLine,
                             [&] { return afterLastContentLine(*cached.body); });
    }
    // A file of just a byte order mark has size 3 and m_start 3 and counts as ended, so no empty
    // line comes before its first section.
    return edits.appliedTo(m_bytes, m_bytes.size() == m_start || m_bytes.endsWith('\n'));
}
