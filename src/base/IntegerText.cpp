#include "base/IntegerText.h"

#include "base/AppError.h"
#include "base/StderrNotice.h"

std::optional<std::int32_t> IntegerText::tryParse(const QString &text)
{
    QStringView rest = text;
    while (rest.startsWith(u' '))
        rest = rest.sliced(1);
    const bool negative = rest.startsWith(u'-');
    if (negative || rest.startsWith(u'+'))
        rest = rest.sliced(1);
    int base = 10;
    for (const QStringView prefix : {u"$", u"x", u"X", u"0x", u"0X"}) {
        if (rest.startsWith(prefix)) {
            rest = rest.sliced(prefix.size());
            base = 16;
            break;
        }
    }
    if (rest.isEmpty())
        return std::nullopt;

    // Stops as soon as the magnitude leaves the range: the signed one for
    // decimal, 32 bits for hexadecimal (leading zeros do not count). Only
    // ASCII letters fold to "a" to "f".
    const QStringView digits = QStringView(u"0123456789abcdef").first(base);
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (const QChar c : rest) {
        const qsizetype digit = digits.indexOf(c, 0, Qt::CaseInsensitive);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    const auto pattern = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
}

QString IntegerText::notAnIntegerMessage(const QString &text)
{
    // A text of any length may come (a command line of 100 KB, a paste into
    // a field): the box quotes no more of it than it has room for.
    return QStringLiteral("'%1' ist kein gültiger Integerwert")
        .arg(StderrNotice::shortened(text, kQuotedLength));
}

std::int32_t IntegerText::parse(const QString &text)
{
    if (const auto value = tryParse(text))
        return *value;
    throw AppError(notAnIntegerMessage(text));
}
