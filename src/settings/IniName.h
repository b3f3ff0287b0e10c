#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// A section or key name to look for in the file, folded once so that the
// file's Windows-1252 names can be compared with it byte by byte, without
// regard to case and without decoding them.
class IniName {
public:
    explicit IniName(const QString &name);

    // Whether a name as it stands in the file (trimmed bytes) is this one.
    bool matches(QByteArrayView bytes) const;

    // Equal for names that match; the file's names hash through hashOf().
    std::uint32_t hash() const { return m_hash; }
    static std::uint32_t hashOf(QByteArrayView bytes);

private:
    QString m_folded;
    std::uint32_t m_hash = 0;
};
