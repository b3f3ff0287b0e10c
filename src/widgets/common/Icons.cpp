#include "widgets/common/Icons.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QResource>

#include <cstring>

namespace Icons {

namespace {

// The window icon's pixels at one size, as the build embeds them (square,
// premultiplied ARGB, row by row, not compressed): nothing to decode, so the
// start needs neither an image reader nor the PNG library. The pixmap reads
// them where they lie in the program file; only pixels at an address that
// cannot be read 32 bits at a time are copied first.
QPixmap pixels(int size)
{
    const QResource resource(QStringLiteral(":/icons/zieh-%1.argb").arg(size));
    const qsizetype bytes = qsizetype(size) * size * 4;
    if (resource.compressionAlgorithm() != QResource::NoCompression || resource.size() != bytes)
        qFatal("the embedded window icon at %d pixels is not %lld plain bytes", size, qlonglong(bytes));
    const uchar *data = resource.data();
    if (reinterpret_cast<quintptr>(data) % alignof(quint32) == 0)
        return QPixmap::fromImage(QImage(data, size, size, size * 4, QImage::Format_ARGB32_Premultiplied));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    std::memcpy(image.bits(), data, size_t(bytes));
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
