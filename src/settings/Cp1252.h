#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page of the settings file. Characters that have
// no byte in it are written as '?'; the five unassigned bytes read as the C1
// control characters of the same code, as Windows itself does.
namespace Cp1252 {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

} // namespace Cp1252
