#pragma once

#include <QByteArrayView>

// One line of an INI file taken apart on its bytes (Windows-1252 has one byte
// a character): a section header "[name]", an entry "key=value", or anything
// else (blank lines, comments starting with ';', lines without '='). Names
// and values are trimmed of white space; a header's name ends at its first
// ']' or, without one, at the line's end.
struct IniLine {
    enum class Kind { Other, Section, Entry };

    Kind kind = Kind::Other;
    QByteArrayView name;
    QByteArrayView value;

    // content: the line without its terminator.
    static IniLine parse(QByteArrayView content);
    static bool isBlank(QByteArrayView content);
    static QByteArrayView trimmed(QByteArrayView bytes);
};
