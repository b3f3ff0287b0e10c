#include "base/ProgramDir.h"

#include <QCoreApplication>
#include <QFileInfo>

QString programDir()
{
    // On Linux applicationFilePath() reads /proc/self/exe.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString real = exe.canonicalPath();
    return real.isEmpty() ? exe.absolutePath() : real;
}
