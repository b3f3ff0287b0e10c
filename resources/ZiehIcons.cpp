/*
 * Builds one icon from seven embedded PNGs, 16 to 256 pixels wide.
 */
#include "ZiehIcons.h"

#include <QString>

QIcon ZiehAppIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/zieh-%1.png").arg(size), QSize(size, size));
    return icon;
}
