/*
 * Collects edits as byte ranges of one unchanged array and builds the new bytes from them.
 * Replacements and insertions share m_edits, where an empty range marks an insertion; lines for
 * sections the file lacks wait in m_added. Each adding method first looks for an earlier edit of
 * the same line or key and overwrites its text. The ranges must belong to the array that
 * appliedTo() is given, as it copies the bytes between them.
 */
#include "settings/IniEdits.h"

#include "settings/Cp1252.h"

#include <algorithm>

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniEdits::IniEdits(QByteArray eol) : m_eol(std::move(eol)) {}

void IniEdits::replaceLine(qsizetype begin, qsizetype end, const QByteArray &line)
{
    // The test for a range that is not empty keeps an insertion at the same offset from being
    // overwritten.
    const auto same = std::find_if(m_edits.begin(), m_edits.end(),
                                   [&](const Edit &e) { return e.begin == begin && e.end > e.begin; });
    if (same != m_edits.end())
        same->bytes = line;
    else
        m_edits.push_back({begin, end, {}, {}, line});
}

void IniEdits::insertLine(const QString &section, const QString &key, const QByteArray &line,
                          const std::function<qsizetype()> &placeInSection)
{
    const auto same = std::find_if(m_edits.begin(), m_edits.end(), [&](const Edit &e) {
        return e.end == e.begin && sameName(e.section, section) && sameName(e.key, key);
    });
    if (same != m_edits.end()) {
        same->bytes = line + m_eol;
        return;
    }
    const auto known = std::find_if(m_edits.begin(), m_edits.end(), [&](const Edit &e) {
        return e.end == e.begin && sameName(e.section, section);
    });
    // Sharing the first line's offset keeps the section's new lines together; the stable sort in
    // appliedTo() then leaves them in the order given.
    const qsizetype at = known != m_edits.end() ? known->begin : placeInSection();
    m_edits.push_back({at, at, section, key, line + m_eol});
}

void IniEdits::addToNewSection(const QString &section, const QString &key, const QByteArray &line)
{
    auto sectionIt = std::find_if(m_added.begin(), m_added.end(),
                                  [&](const NewSection &n) { return sameName(n.name, section); });
    if (sectionIt == m_added.end())
        sectionIt = m_added.insert(m_added.end(), NewSection{section, {}});
    auto entryIt = std::find_if(sectionIt->entries.begin(), sectionIt->entries.end(),
                                [&](const auto &e) { return sameName(e.first, key); });
    if (entryIt != sectionIt->entries.end())
        entryIt->second = line;
    else
        sectionIt->entries.emplace_back(key, line);
}

QByteArray IniEdits::appliedTo(const QByteArray &bytes, bool lastLineEnded) const
{
    std::vector<Edit> edits = m_edits;
    QByteArray atEnd;
    for (const NewSection &n : m_added) {
        atEnd += '[' + Cp1252::encode(n.name) + ']' + m_eol;
        for (const auto &entry : n.entries)
            atEnd += entry.second + m_eol;
    }
    // Pushed last, so that after the stable sort new sections follow the lines inserted at the end
    // of the file's last section.
    if (!atEnd.isEmpty())
        edits.push_back({bytes.size(), bytes.size(), {}, {}, atEnd});
    if (edits.empty())
        return bytes;

    // Places in file order; lines inserted at one place keep their order.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit &a, const Edit &b) { return a.begin < b.begin; });
    qsizetype size = bytes.size() + m_eol.size();
    for (const Edit &e : edits)
        size += e.bytes.size() - (e.end - e.begin);
    QByteArray result;
    result.reserve(size);
    qsizetype copied = 0;
    for (const Edit &e : edits) {
        // Copies the untouched bytes since the last edit. The ranges must not overlap, or this
        // length would be negative.
        result.append(QByteArrayView(bytes).sliced(copied, e.begin - copied));
        // Adding "y=2" to "[a]\nx=1" inserts at 7, the size, and needs an LF first to give
        // "[a]\nx=1\ny=2\n". The flag is then set so that further insertions there add no empty
        // line.
        if (e.begin == e.end && e.begin == bytes.size() && !lastLineEnded) {
            result.append(m_eol);
            lastLineEnded = true;
        }
        result.append(e.bytes);
        copied = e.end;
    }
    result.append(QByteArrayView(bytes).sliced(copied));
    return result;
}
