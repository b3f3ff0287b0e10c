#pragma once

#include <QString>

// The folder of the running program file, taken from the executable's real
// path (symbolic links resolved), not from the current folder or argv[0].
// Needs a QCoreApplication.
QString programDir();
