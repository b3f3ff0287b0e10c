/*
 * Turns the bytes of a settings file into one text and a list of its non-blank lines, answers
 * lookups from that list and builds the bytes of a changed file. The constructor decodes first and
 * splits afterwards; the lines are views into m_text, so m_text has to stay unaltered from then
 * on. A lookup goes from findSection() to findEntry() to value(), which both read methods share.
 * withValues() finds its places through the same two searches, notes them as offsets in m_text and
 * hands the new text to encoded(), which reverses the decoding.
 */
#include "settings/IniDocument.h"

#include "base/IntegerText.h"
#include "settings/Cp1252.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Counted in UTF-16 units after trimming and unquoting. Only reading cuts here; the line in the
// file keeps its length.
constexpr qsizetype kMaxValueLength = 2047;

bool sameName(QStringView a, QStringView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniDocument::IniDocument(QByteArray bytes) : m_bytes(std::move(bytes))
{
    if (m_bytes.startsWith("\xFF\xFE")) {
        // UTF-16LE, its code units as they stand; an odd last byte stays as it is.
        m_utf16 = true;
        m_start = 2;
        // The division leaves out an odd last byte: 7 bytes including the mark give (7 - 2) / 2 =
        // 2 units, and encoded() appends the byte left over.
        m_text.resize((m_bytes.size() - m_start) / 2);
        const auto *in = reinterpret_cast<const unsigned char *>(m_bytes.constData()) + m_start;
        QChar *out = m_text.data();
        for (qsizetype i = 0; i < m_text.size(); ++i)
            out[i] = QChar(char16_t(in[2 * i] | in[2 * i + 1] << 8));
    } else {
        // Remembered in m_start so that encoded() can put the same mark back in front.
        m_start = m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        m_text = Cp1252::decode(QByteArrayView(m_bytes).sliced(m_start));
    }
    const QStringView text(m_text);
    // Each round takes one line with its line end. At the end of the text lineEndAt() gives 0, so
    // at becomes text.size() and the loop ends.
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView content = text.sliced(at, end - at);
        if (!content.trimmed().isEmpty())
            m_lines.push_back(parsed(content));
        if (at == 0 && end < text.size()) // the first line end, which new lines take
            m_lineEnd = text.sliced(end, lineEndAt(end)).toString();
        at = end + lineEndAt(end);
    }
}

IniDocument::Line IniDocument::parsed(QStringView content)
{
    // A header's name ends at its first ']' or, without one, at the line's end.
    const QStringView text = content.trimmed();
    // Tested before '=', so [a=b] is a header. content goes in untrimmed: replacing the line later
    // takes its indentation along.
    if (text.startsWith(u'[')) {
        const QStringView inside = text.sliced(1);
        const qsizetype close = inside.indexOf(u']');
        return {Line::Kind::Section, content, (close < 0 ? inside : inside.first(close)).trimmed()};
    }
    // The first '=' separates, so a=b=c has the name a, and =5 is an entry with an empty name.
    const qsizetype eq = text.indexOf(u'=');
    if (text.startsWith(u';') || eq < 0)
        return {Line::Kind::Other, content, {}};
    return {Line::Kind::Entry, content, text.first(eq).trimmed()};
}

QString IniDocument::oneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only a CR directly before an LF is skipped: CR CR LF becomes two blanks, one for the
        // lone CR and one for the pair.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the LF that follows stands for both
        if (c == u'\r' || c == u'\n')
            line.append(u' ');
        else if (c != u'\0')
            line.append(c);
    }
    return line;
}

// The length of the line end at an offset: 2 for CR LF, 1 for a single CR or LF, 0 at the end of
// the text or at another character.
qsizetype IniDocument::lineEndAt(qsizetype at) const
{
    if (at >= m_text.size())
        return 0;
    if (m_text.at(at) == u'\r')
        return at + 1 < m_text.size() && m_text.at(at + 1) == u'\n' ? 2 : 1;
    return m_text.at(at) == u'\n' ? 1 : 0;
}

// Blank lines are not in m_lines, so those before the next header stay behind a new entry. With LF
// line ends, the lines [a], x=1, a blank one and [b] put the end of x=1 at 4 + 3 = 7 and the
// result at 8, where the blank line starts.
qsizetype IniDocument::endOfSection(std::size_t header) const
{
    std::size_t last = header;
    while (last + 1 < m_lines.size() && m_lines[last + 1].kind != Line::Kind::Section)
        ++last;
    const qsizetype end = offsetOf(m_lines[last].content) + m_lines[last].content.size();
    return end + lineEndAt(end);
}

// A second section of the same name is not reached, by lookups or by changes.
std::optional<std::size_t> IniDocument::findSection(QStringView name) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Kind::Section && sameName(m_lines[i].name, name))
            return i;
    }
    return std::nullopt;
}

// header must be the index of a section line in m_lines; the search ends at the next header.
std::optional<std::size_t> IniDocument::findEntry(std::size_t header, QStringView key) const
{
    for (std::size_t i = header + 1; i < m_lines.size() && m_lines[i].kind != Line::Kind::Section; ++i) {
        if (m_lines[i].kind == Line::Kind::Entry && sameName(m_lines[i].name, key))
            return i;
    }
    return std::nullopt;
}

// The view points into m_text and lasts no longer than that text. An empty value gives an empty
// view, not nullopt, which lets readString() tell it from a missing key.
std::optional<QStringView> IniDocument::value(const QString &section, const QString &key) const
{
    const std::optional<std::size_t> header = findSection(section);
    const std::optional<std::size_t> entry = header ? findEntry(*header, key) : std::nullopt;
    if (!entry)
        return std::nullopt;
    const QStringView content = m_lines[*entry].content;
    // parsed() makes an entry only of a line with a '=', so indexOf() finds one here.
    QStringView value = content.sliced(content.indexOf(u'=') + 1).trimmed();
    // One pair of quotes around the whole value goes, the blanks inside them stay.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    // Cut after unquoting, so the quotes do not count: 2049 characters with a pair of quotes keep
    // all 2047 between them.
    return value.first(std::min<qsizetype>(value.size(), kMaxValueLength));
}

QString IniDocument::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const std::optional<QStringView> text = value(section, key);
    return text ? text->toString() : defaultValue;
}

std::int32_t IniDocument::readInteger(const QString &section, const QString &key,
                                      std::int32_t defaultValue) const
{
    const std::optional<QStringView> text = value(section, key);
    return text ? IntegerText::tryParse(text->toString()).value_or(defaultValue) : defaultValue;
}

QByteArray IniDocument::encoded(const QString &text) const
{
    QByteArray bytes = m_bytes.first(m_start);
    if (m_utf16) {
        bytes.reserve(m_start + 2 * text.size() + 1);
        // Low byte first: U+20AC goes out as AC 20.
        for (const QChar c : text)
            bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        // Measured by m_text, the text as read, because the spare byte sits in the old bytes
        // behind it; this adds one byte or none.
        return bytes + m_bytes.sliced(m_start + 2 * m_text.size());
    }
    return bytes + Cp1252::encode(text);
}

QByteArray IniDocument::withValues(const std::vector<IniChange> &changes) const
{
    // The changes one after the other: entry lines replaced, and the new
    // entries of each section, of the file's (by its header) or a new one.
    struct Added {
        std::optional<std::size_t> header;
        QString section;
        std::vector<std::pair<QString, QString>> entries; // key, line
    };
    // Keyed by index in m_lines, so a later change to the same entry overwrites the earlier one.
    std::map<std::size_t, QString> replaced;
    std::vector<Added> added;
    for (const IniChange &given : changes) {
        const QString section = oneLine(given.section);
        const QString key = oneLine(given.key);
        const QString line = key + u'=' + oneLine(given.value);
        const std::optional<std::size_t> header = findSection(section);
        const std::optional<std::size_t> entry = header ? findEntry(*header, key) : std::nullopt;
        if (entry) {
            replaced.insert_or_assign(*entry, line);
            continue;
        }
        auto to = std::find_if(added.begin(), added.end(), [&](const Added &a) {
            // A section of the file is told by its header's index, one still to be made by its
            // name.
            return header ? a.header == header : !a.header && sameName(a.section, section);
        });
        // insert() may move the elements, so the iterator is taken anew from its result.
        if (to == added.end())
            to = added.insert(added.end(), Added{header, section, {}});
        // m_lines does not know the lines gathered here, so a repeated new key is looked for among
        // them: Key=1 and then key=2 leave the single line key=2.
        const auto same = std::find_if(to->entries.begin(), to->entries.end(),
                                       [&](const auto &e) { return sameName(e.first, key); });
        if (same != to->entries.end())
            same->second = line;
        else
            to->entries.emplace_back(key, line);
    }

    // Then put in place in one pass through the text, in the text's order;
    // new sections after everything else.
    struct Piece {
        // An offset in m_text, not in the text being built; a replacedLength of 0 makes the piece
        // an insertion.
        qsizetype at;
        qsizetype replacedLength;
        QString text;
    };
    std::vector<Piece> pieces;
    for (const auto &[i, line] : replaced) {
        const QStringView content = m_lines[i].content;
        pieces.push_back({offsetOf(content), content.size(), line});
    }
    QString newSections;
    for (const Added &a : added) {
        QString lines = a.header ? QString() : u'[' + a.section + u']' + m_lineEnd;
        for (const auto &entry : a.entries)
            lines += entry.second + m_lineEnd;
        if (a.header)
            pieces.push_back({endOfSection(*a.header), 0, lines});
        else
            newSections += lines;
    }
    if (!newSections.isEmpty())
        pieces.push_back({m_text.size(), 0, newSections});
    if (pieces.empty())
        return m_bytes;
    // Stable, because entries for the file's last section and the new sections can share the
    // offset m_text.size(). The entries were pushed first and must stay first, or they would land
    // in a new section.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece &a, const Piece &b) { return a.at < b.at; });

    // An empty text counts as ended, so a new file does not begin with an empty line.
    bool lastLineEnded = m_text.isEmpty() || m_text.endsWith(u'\n') || m_text.endsWith(u'\r');
    QString text;
    text.reserve(m_text.size() + m_lineEnd.size());
    qsizetype copied = 0;
    for (const Piece &piece : pieces) {
        // Relies on the sorted pieces not overlapping: for [a], x=1 with LF and x set to 2, it
        // copies 0 to 4, adds x=2 and goes on at 4 + 3 = 7.
        text += QStringView(m_text).sliced(copied, piece.at - copied);
        if (piece.at == m_text.size() && !lastLineEnded) {
            text += m_lineEnd;
            lastLineEnded = true;
        }
        text += piece.text;
        copied = piece.at + piece.replacedLength;
    }
    text += QStringView(m_text).sliced(copied);
    return encoded(text);
}
