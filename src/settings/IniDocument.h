#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class IniName;

// One key to set to a value.
struct IniChange {
    QString section;
    QString key;
    QString value;
};

// The text of an INI file as read once, with the private-profile rules for
// finding a key: the first section of a name is the one that counts, in it
// the first entry of the key; names match without regard to case; values are
// trimmed and cut to 2047 characters. A UTF-8 byte order mark at the start
// is passed over as if it were not there, and kept. Lines are found on the bytes and only
// the values asked for are decoded. The sections that are asked for more than
// once get an index of their keys, so that reading every key of the settings
// costs about one pass over the file, however large it is.
class IniDocument {
public:
    explicit IniDocument(QByteArray bytes = {});

    const QByteArray &bytes() const { return m_bytes; }

    // A text value; defaultValue only when the key is missing (a key with an
    // empty value reads as empty).
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // defaultValue when the key is missing or its value is not an integer.
    std::int32_t readInteger(const QString &section, const QString &key, std::int32_t defaultValue) const;

    // The file's bytes with each key set to its value, as if the changes
    // were made one after the other: an entry's line replaced, or a new line
    // after the section's last line that is not blank, or a new section at the
    // end; new keys of one section in the order given. New lines take the
    // file's own line ends; every other byte stays as it was. The file is
    // read once and built once, however many keys change. Sections, keys and
    // values go in as oneLine() makes them.
    QByteArray withValues(const std::vector<IniChange> &changes) const;

    // The text as it can stand in one line of the file: each line break
    // (CR LF, CR or LF) one blank, NUL left out.
    static QString oneLine(const QString &text);

    static constexpr int kMaxValueLength = 2047;

private:
    struct Span {
        qsizetype begin = 0; // first byte of the line or section
        qsizetype end = 0;   // one past its content (without the line end) or its last line
    };
    struct SectionCache {
        QString name; // as asked for
        std::optional<Span> body;
        int lookups = 0;
        std::vector<std::uint64_t> keyIndex; // key hash << 40 | offset in the file
    };

    std::optional<QByteArrayView> value(const QString &section, const QString &key) const;
    SectionCache &section(const QString &name) const;
    void scanHeaders() const;
    std::optional<Span> findSection(const IniName &name) const;
    // Calls visit(line, parsed) for each entry of the section in file order
    // while it returns true.
    template <typename Visit> bool forEachEntry(Span body, Visit visit) const;
    std::optional<Span> findEntry(SectionCache &section, const IniName &key) const;
    std::optional<Span> scanForEntry(Span body, const IniName &key) const;
    void buildKeyIndex(SectionCache &section) const;
    // Where a new entry of a section goes: after its last line that is not blank.
    qsizetype afterLastContentLine(Span body) const;
    Span lineAt(qsizetype begin) const;
    qsizetype nextLine(Span line) const;
    QByteArrayView content(Span line) const;
    QByteArray lineEnd() const;

    QByteArray m_bytes;
    qsizetype m_start = 0;                                   // where the text begins, past a byte order mark
    mutable std::optional<std::vector<qsizetype>> m_headers; // where each header line begins
    mutable std::vector<std::uint64_t> m_headerIndex;        // name hash << 40 | place in m_headers
    mutable std::vector<SectionCache> m_sections;
};
