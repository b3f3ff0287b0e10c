#include "widgets/Icons.h"

namespace Icons {

QIcon appIcon()
{
    // The sizes title bars, task bars and the notification area draw. The
    // window system gets every size as pixels, so larger ones would only
    // cost memory; desktops take the large icon from the installed theme.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/zieh-%1.png").arg(size), QSize(size, size));
    return icon;
}

QString loudspeakerPath()
{
    return QStringLiteral(":/icons/lautsprecher.png");
}

} // namespace Icons
