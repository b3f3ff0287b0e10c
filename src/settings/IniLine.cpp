/*
 * Classifies one line by its first non-blank byte and its first '=', and cuts out name and value
 * as views into the caller's bytes. Nothing is copied, so those bytes must outlive the result.
 */
#include "settings/IniLine.h"

#include "settings/Cp1252.h"

QByteArrayView IniLine::trimmed(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && Cp1252::isSpace(bytes[begin]))
        ++begin;
    while (end > begin && Cp1252::isSpace(bytes[end - 1]))
        --end;
    return bytes.sliced(begin, end - begin);
}

bool IniLine::isBlank(QByteArrayView content)
{
    return trimmed(content).isEmpty();
}

// Only the first '=' divides: " a = b=c " gives the name "a" and the value "b=c", while "=x" is an
// entry with an empty name.
IniLine IniLine::parse(QByteArrayView content)
{
    const QByteArrayView text = trimmed(content);
    IniLine line;
    if (text.startsWith('[')) {
        const QByteArrayView inside = text.sliced(1);
        const qsizetype close = inside.indexOf(']');
        line.kind = Kind::Section;
        line.name = trimmed(close < 0 ? inside : inside.first(close));
        return line;
    }
    // Tested before the search for '=', so ";a=1" stays Kind::Other.
    if (text.startsWith(';'))
        return line;
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return line;
    line.kind = Kind::Entry;
    line.name = trimmed(text.first(eq));
    line.value = trimmed(text.sliced(eq + 1));
    return line;
}
