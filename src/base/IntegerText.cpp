#include "base/IntegerText.h"

#include "base/AppError.h"
#include "base/StderrNotice.h"

namespace {

// The value of an ASCII digit of the base, or -1.
int digitValue(char16_t c, int base)
{
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

} // namespace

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
    // decimal, 32 bits for hexadecimal (leading zeros do not count).
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (const QChar c : rest) {
        const int digit = digitValue(c.unicode(), base);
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
