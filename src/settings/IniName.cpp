/*
 * Folds a wanted name once and compares it with the bytes of a file, each byte decoded and folded
 * on its own. The constructor and hashOf() feed the same folded characters through the same hash
 * step, so matching names have equal hashes; an equal hash alone proves nothing, and matches()
 * decides.
 */
#include "settings/IniName.h"

#include "settings/Cp1252.h"

namespace {

// FNV-1a over the folded characters.
constexpr std::uint32_t kHashStart = 2166136261u;

std::uint32_t hashStep(std::uint32_t hash, char16_t c)
{
    // Low byte first, then the high byte; the unsigned product wraps, which FNV-1a relies on.
    hash = (hash ^ (c & 0xFFu)) * 16777619u;
    return (hash ^ (c >> 8)) * 16777619u;
}

} // namespace

IniName::IniName(const QString &name) : m_hash(kHashStart)
{
    m_folded.reserve(name.size());
    for (const QChar c : name) {
        // Folding by single units keeps the length, so "ß" does not become "ss" and matches() can
        // compare position by position.
        const auto f = static_cast<char16_t>(QChar::toCaseFolded(c.unicode()));
        m_folded.append(QChar(f));
        m_hash = hashStep(m_hash, f);
    }
}

bool IniName::matches(QByteArrayView bytes) const
{
    // Every byte is one character, so the lengths must agree.
    if (bytes.size() != m_folded.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (Cp1252::folded(bytes[i]) != m_folded[i].unicode())
            return false;
    }
    return true;
}

std::uint32_t IniName::hashOf(QByteArrayView bytes)
{
    std::uint32_t hash = kHashStart;
    for (const char b : bytes)
        hash = hashStep(hash, Cp1252::folded(b));
    return hash;
}
