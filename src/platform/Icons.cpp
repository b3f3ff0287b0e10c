/*
 * Builds the application icon from PNG resources of 16 to 256 pixels and names the loudspeaker's
 * image.
 */
#include "platform/Icons.h"

namespace Icons {

QIcon appIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/zieh-%1.png").arg(size), QSize(size, size));
    return icon;
}

QString loudspeakerPath()
{
    return QStringLiteral(":/icons/lautsprecher.png");
}

} // namespace Icons
