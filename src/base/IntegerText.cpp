#include "base/IntegerText.h"

#include "base/AppError.h"

namespace IntegerText {

namespace {

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> tryParse(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }

    if (i >= n)
        return std::nullopt; // no digits at all

    if (hex) {
        std::uint32_t pattern = 0;
        int significant = 0;
        for (; i < n; ++i) {
            const int d = hexDigitValue(text[i]);
            if (d < 0)
                return std::nullopt;
            if (significant > 0 || d != 0)
                ++significant;
            if (significant > 8)
                return std::nullopt;
            pattern = (pattern << 4) | static_cast<std::uint32_t>(d);
        }
        if (negative)
            pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    // Decimal: accumulate the magnitude and stop as soon as it leaves the range.
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    std::uint32_t magnitude = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        const std::uint32_t digit = u - u'0';
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (negative)
        return static_cast<std::int32_t>(0u - magnitude);
    return static_cast<std::int32_t>(magnitude);
}

QString notAnIntegerMessage(const QString &text)
{
    // A text of any length may come (a command line of 100 KB, a paste into
    // a field): the box quotes no more of it than it has room for.
    QString quoted = text;
    if (quoted.size() > kQuotedLength) {
        qsizetype cut = kQuotedLength;
        if (quoted.at(cut - 1).isHighSurrogate())
            --cut; // a character is not split in two
        quoted = quoted.first(cut) + u'…';
    }
    return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(quoted);
}

std::int32_t parse(const QString &text)
{
    if (const auto value = tryParse(text))
        return *value;
    throw AppError(notAnIntegerMessage(text));
}

} // namespace IntegerText
