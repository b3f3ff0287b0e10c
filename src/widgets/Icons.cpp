#include "widgets/Icons.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QResource>

#include <cstring>

namespace Icons {

namespace {

// The window icon's pixels at one size, as the build embeds them (square,
// premultiplied ARGB, row by row): nothing to decode, so the start needs
// neither an image reader nor the PNG library.
QPixmap pixels(int size)
{
    const QResource resource(QStringLiteral(":/icons/zieh-%1.argb").arg(size));
    const QByteArray data = resource.uncompressedData();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    if (data.size() != image.sizeInBytes())
        qFatal("the embedded window icon at %d pixels is %lld bytes long", size, qlonglong(data.size()));
    std::memcpy(image.bits(), data.constData(), size_t(data.size()));
    return QPixmap::fromImage(std::move(image));
}

} // namespace

QIcon appIcon()
{
    // The sizes title bars, task bars and the notification area draw. The
    // window system gets every size as pixels, so larger ones would only
    // cost memory; desktops take the large icon from the installed theme.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(pixels(size));
    return icon;
}

QIcon loudspeaker()
{
    // Read as PNG outright: a reader left to find the format itself first
    // loads every image-format plugin on the system and asks each whether it
    // can read the file.
    QImageReader reader(QStringLiteral(":/icons/lautsprecher.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace Icons
