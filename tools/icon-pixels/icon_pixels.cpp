// Turns a square PNG picture into its raw pixels as the program embeds its
// window icon: premultiplied ARGB, 32 bits a pixel in the machine's byte
// order, row by row, nothing before or after. Made once at build time, they
// spare every start of the program the PNG decoder's code and buffers.
// Measured: decoding the PNG pictures instead raises the start's peak memory
// by some 200 KiB.
// usage: zieh_icon_pixels <picture.png> <pixels.argb> <size>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <picture.png> <pixels.argb> <size>\n", argv[0]);
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    bool sizeOk = false;
    const int size = QByteArray(argv[3]).toInt(&sizeOk);

    QImageReader reader(in, "png");
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qUtf8Printable(reader.errorString()));
        return 1;
    }
    if (!sizeOk || image.size() != QSize(size, size)) {
        std::fprintf(stderr, "%s: %d x %d pixels, not %s x %s\n", argv[1], image.width(), image.height(),
                     argv[3], argv[3]);
        return 1;
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);

    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qUtf8Printable(file.errorString()));
        return 1;
    }
    for (int y = 0; y < size; ++y) {
        const auto *row = reinterpret_cast<const char *>(image.constScanLine(y));
        if (file.write(row, qint64(size) * 4) != qint64(size) * 4) {
            std::fprintf(stderr, "%s: %s\n", argv[2], qUtf8Printable(file.errorString()));
            return 1;
        }
    }
    if (!file.flush()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qUtf8Printable(file.errorString()));
        return 1;
    }
    return 0;
}
