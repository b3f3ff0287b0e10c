#include "widgets/Icons.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace Icons {

namespace {

// Read as PNG outright: a reader left to find the format itself first loads
// every image-format plugin on the system and asks each whether it can read
// the file, which costs the start-up time and memory of libraries the icons
// never need.
QPixmap png(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QIcon appIcon()
{
    // The sizes title bars, task bars and the notification area draw. The
    // window system gets every size as pixels, so larger ones would only
    // cost memory; desktops take the large icon from the installed theme.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(png(QStringLiteral(":/icons/zieh-%1.png").arg(size)));
    return icon;
}

QString loudspeakerPath()
{
    return QStringLiteral(":/icons/lautsprecher.png");
}

} // namespace Icons
