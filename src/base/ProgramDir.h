#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The folder of the running program file, from the executable's own path as
// the system gives it (bytes, links resolved), never from the current folder
// or argv[0]. Always absolute; empty only when the system does not tell it.
// A folder whose name is not text in the locale's encoding (a Latin-1 "café"
// under UTF-8) is reached through a descriptor held open for the whole run,
// as "/proc/self/fd/<n>".
QString programDir();

// What programDir() gives for the program file at exePath ("/proc/self/exe");
// empty for a relative path or one that does not resolve.
QString programDirOf(const QByteArray &exePath);

// Where a module (a library the program loads) is looked for when the program
// is in folder: beside it (the build folder), then the installation's library
// folder. None unless folder is absolute: never from the current folder.
QStringList moduleLocationsIn(const QString &folder, const QString &fileName);
