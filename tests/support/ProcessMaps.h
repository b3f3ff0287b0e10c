#pragma once

#include <QByteArray>
#include <QFile>

// What this test process has mapped into its memory: the files it has read
// or loaded, by path.
namespace ProcessMaps {

// Whether a mapped file's path contains the fragment.
inline bool contains(const QByteArray &pathFragment)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains(pathFragment);
}

} // namespace ProcessMaps
