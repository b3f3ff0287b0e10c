/*
 * Converts between Windows-1252 bytes and UTF-16 text, with one table serving both directions:
 * decode() indexes it by byte, encode() searches it for the character. Its entries are distinct
 * and lie outside the ranges copied directly, so any bytes survive decoding and encoding again
 * unchanged.
 */
#include "settings/Cp1252.h"

#include <algorithm>
#include <array>

namespace Cp1252 {

namespace {

// Bytes 80h..9Fh; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        // Plain char may be signed; without the cast 0x80 could be negative and miss the table. As
        // unsigned it takes index 0, U+20AC.
        const auto byte = static_cast<unsigned char>(b);
        *out++ = QChar(byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t(byte));
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t u = text[k].unicode();
        char out = '?';
        // A character outside the basic plane is one character: one '?'.
        if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate())
            ++k;
        // For a surrogate pair u still holds the high half, which matches neither branch and
        // leaves '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            out = static_cast<char>(u);
        else if (const auto found = std::ranges::find(kHighControls, u); found != kHighControls.end())
            out = static_cast<char>(0x80 + (found - kHighControls.begin()));
        bytes.append(out);
    }
    return bytes;
}

} // namespace Cp1252
