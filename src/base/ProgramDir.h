#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The folder of the running program file, taken from the executable's own
// path as the system gives it (bytes, links resolved), never from the current
// folder or argv[0]. It is always absolute; empty only when the system does
// not tell it, and then nothing is looked for beside the program.
//
// A folder whose name is not text in the locale's encoding (a Latin-1 "café"
// under UTF-8) cannot be spelt as a QString; it is then reached through a
// descriptor of the folder held open for the whole run, as
// "/proc/self/fd/<n>", which leads to that very folder.
QString programDir();

// The folder of the program file at exePath: what programDir() gives for
// "/proc/self/exe". Empty for a relative path or one that does not resolve.
QString programDirOf(const QByteArray &exePath);

// Where a module of the program (a library it loads, fileName) is looked for
// when the program is in folder, in this order: beside the program (its
// build folder), then the library folder of the installation. None unless
// folder is absolute: a module is never taken from the current folder.
QStringList moduleLocationsIn(const QString &folder, const QString &fileName);
