#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The one syntax by which the program reads integers from text: any number of
// leading blanks, an optional sign, then either decimal digits within the
// signed 32-bit range, or one of the prefixes "$", "x", "X", "0x", "0X" with
// one to eight significant hexadecimal digits whose 32-bit pattern is the
// value ("-" negates it). Nothing may follow the digits.
namespace IntegerText {

std::optional<std::int32_t> tryParse(const QString &text);

// Like tryParse, but raises AppError("'<text>' ist kein gültiger Integerwert").
std::int32_t parse(const QString &text);

// The message for a text that is not an integer; a text longer than
// kQuotedLength characters is quoted up to there, followed by "…".
QString notAnIntegerMessage(const QString &text);
inline constexpr qsizetype kQuotedLength = 40;

} // namespace IntegerText
