#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page of the settings file. Characters that have
// no byte in it are written as '?'; the five unassigned bytes read as the C1
// control characters of the same code, as Windows itself does.
namespace Cp1252 {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

// The character of one byte, as decode() gives it.
QChar character(char byte);
// Whether the byte's character is white space (QChar::isSpace).
bool isSpace(char byte);
// The byte's character folded for comparing without regard to case, the way
// QString::compare(Qt::CaseInsensitive) folds it.
char16_t folded(char byte);

} // namespace Cp1252
