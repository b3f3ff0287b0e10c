/*
 * Converts between code page 1252 bytes and UTF-16. character() is the base mapping: decode()
 * applies it byte by byte, and the tables behind folded() and isSpace() are filled from it on
 * first use. encode() goes the other way and writes '?' for a character without a byte.
 */
#include "settings/Cp1252.h"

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

struct ByteClasses {
    std::array<char16_t, 256> folded{};
    std::array<bool, 256> space{};

    ByteClasses()
    {
        for (int b = 0; b < 256; ++b) {
            const QChar c = character(static_cast<char>(b));
            // Folding can leave the code page (B5h folds to U+03BC), so the result is kept as
            // UTF-16, not as a byte.
            folded[static_cast<std::size_t>(b)] = static_cast<char16_t>(QChar::toCaseFolded(c.unicode()));
            space[static_cast<std::size_t>(b)] = c.isSpace();
        }
    }
};

const ByteClasses &byteClasses()
{
    static const ByteClasses classes;
    return classes;
}

} // namespace

QChar character(char b)
{
    // Where char is signed, 80h would be -128 and miss the range check.
    const auto byte = static_cast<unsigned char>(b);
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHighControls[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

bool isSpace(char byte)
{
    return byteClasses().space[static_cast<unsigned char>(byte)];
}

char16_t folded(char byte)
{
    return byteClasses().folded[static_cast<unsigned char>(byte)];
}

QString decode(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes)
        text.append(character(b));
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
        // 0x80 to 0x9F are left to the table: 0x81 stands in it and gives 81h, 0x80 does not and
        // gives '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out = static_cast<char>(u);
        } else {
            // The index is the distance from 80h: 0x201A, at index 2, gives 82h.
            for (std::size_t i = 0; i < kHighControls.size(); ++i) {
                if (kHighControls[i] == u) {
                    out = static_cast<char>(0x80 + i);
                    break;
                }
            }
        }
        bytes.append(out);
    }
    return bytes;
}

} // namespace Cp1252
