#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One key to set to a value.
struct IniChange {
    QString section;
    QString key;
    QString value;
};

// The text of an INI file as read once, with the rules of Windows'
// private-profile service (the manual page, FORMAT): the first section of a
// name counts, in it the first entry of the key; names match without regard
// to case; values are trimmed, lose one pair of quotes around them as a whole
// and are cut to 2047 characters. Windows-1252 text, or UTF-16LE after its
// byte order mark; a UTF-8 mark is passed over. The lookups go through the
// lines one by one: a real settings file has about 1 KB.
class IniDocument {
public:
    explicit IniDocument(QByteArray bytes = {});

    const QByteArray &bytes() const { return m_bytes; }

    // defaultValue only when the key is missing (an empty value reads as empty).
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // defaultValue when the key is missing or its value is not an integer.
    std::int32_t readInteger(const QString &section, const QString &key, std::int32_t defaultValue) const;

    // The file's bytes with each key set to its value, as if the changes
    // were made one after the other: an entry's line replaced, or a new line
    // after the section's last line that is not blank, or a new section at the
    // end. New lines end as the file's first line does (else CR LF); every
    // other byte stays. Sections, keys and values go in as oneLine() makes them.
    QByteArray withValues(const std::vector<IniChange> &changes) const;

    // The text as it can stand in one line of the file: each line break
    // (CR LF, CR or LF) one blank, NUL left out.
    static QString oneLine(const QString &text);

private:
    // A line that is not blank (blank lines stay in the text, unlisted).
    struct Line {
        enum class Kind { Other, Section, Entry };
        Kind kind = Kind::Other;
        QStringView content; // the line without its line end
        QStringView name;    // of a section or an entry, trimmed
    };
    static Line parsed(QStringView content);

    std::optional<QStringView> value(const QString &section, const QString &key) const;
    std::optional<std::size_t> findSection(QStringView name) const;
    std::optional<std::size_t> findEntry(std::size_t header, QStringView key) const;
    // Where a new entry of a section goes: after its last line's line end.
    qsizetype endOfSection(std::size_t header) const;
    qsizetype lineEndAt(qsizetype at) const;
    qsizetype offsetOf(QStringView part) const { return part.data() - m_text.constData(); }
    QByteArray encoded(const QString &text) const;

    QByteArray m_bytes;
    qsizetype m_start = 0; // where the text begins, past a byte order mark
    bool m_utf16 = false;
    QString m_text;
    QString m_lineEnd = QStringLiteral("\r\n"); // of new lines
    std::vector<Line> m_lines;
};
