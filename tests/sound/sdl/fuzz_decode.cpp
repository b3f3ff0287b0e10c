// fuzz_decode <decoder> <files per seed> <seed file>...: mutants of each
// seed file (bits flipped, bytes and 32-bit fields set to edge values,
// regions zeroed or repeated, the end cut off), each put through the
// program's decoding path as a sound-file alarm opens it (SoundFile, opened
// and then decoded by the decoder given), one line of counts a seed:
// what sounded, what was said (and why), and what neither sounded nor was
// said. That this program is still running at the end shows that no file took
// it down. Reproducible: the mutations follow a fixed random seed.
#include "sound/sdl/SoundFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QByteArray mutated(QByteArray data, QRandomGenerator &random)
{
    const auto at = [&](qsizetype span) {
        // Half of the changes in the first 256 bytes, where the headers are.
        const qsizetype size = std::max<qsizetype>(1, data.size() - span);
        const qsizetype range = random.bounded(2) ? std::min<qsizetype>(size, 256) : size;
        return qsizetype(random.bounded(int(range)));
    };
    const int changes = 1 + random.bounded(4);
    for (int i = 0; i < changes && !data.isEmpty(); ++i) {
        switch (random.bounded(7)) {
        case 0:
            data[at(1)] ^= char(1 << random.bounded(8));
            break;
        case 1: {
            static const char edges[] = {0, char(0xFF), 0x7F, char(0x80), 1};
            data[at(1)] = edges[random.bounded(5)];
            break;
        }
        case 2: {
            static const quint32 edges[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 1};
            const quint32 value = random.bounded(2) ? edges[random.bounded(5)] : random.generate();
            const qsizetype p = at(4) & ~qsizetype(1);
            for (int b = 0; b < 4 && p + b < data.size(); ++b)
                data[p + b] = char(value >> (8 * b));
            break;
        }
        case 3: {
            const qsizetype p = at(64);
            for (qsizetype b = p; b < std::min(data.size(), p + 1 + random.bounded(64)); ++b)
                data[b] = 0;
            break;
        }
        case 4: {
            const qsizetype p = at(64);
            data.insert(p, data.mid(p, 1 + random.bounded(64)));
            break;
        }
        case 5:
            data.truncate(1 + random.bounded(int(data.size())));
            break;
        default:
            data.chop(1);
            break;
        }
    }
    return data;
}

// What the alarm makes of the file: "sound", or the kind of its message.
QString outcome(const QString &decoder, const QString &path)
{
    const SoundFile source(path);
    if (!source.isOpen())
        return QStringLiteral("said: refused before decoding");
    const SoundFile::Decoded result = source.decode(decoder);
    if (!result.samples.isEmpty())
        return QStringLiteral("sound");
    if (result.error.isEmpty())
        return QStringLiteral("NEITHER");
    if (result.error.contains(QStringLiteral("gescheitert")))
        return QStringLiteral("said: the decoder failed (crashed)");
    if (result.error.contains(QStringLiteral("Sekunden")))
        return QStringLiteral("said: too slow (hung)");
    if (result.error.contains(QStringLiteral("keinen Klang")))
        return QStringLiteral("said: nothing to hear");
    return QStringLiteral("said: unknown or damaged");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <decoder> <files per seed> <seed file>...\n", argv[0]);
        return 2;
    }
    const QString decoder = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    QTemporaryDir dir;
    for (int s = 3; s < argc; ++s) {
        const QString seedPath = QString::fromLocal8Bit(argv[s]);
        QFile seedFile(seedPath);
        if (!seedFile.open(QIODevice::ReadOnly))
            return 2;
        const QByteArray seed = seedFile.readAll();
        QRandomGenerator random(quint32(qHash(QFileInfo(seedPath).fileName())));
        const QString path = dir.filePath(QStringLiteral("mutant.") + QFileInfo(seedPath).suffix());
        QMap<QString, int> counts;
        for (int i = 0; i < count; ++i) {
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 2;
            out.write(mutated(seed, random));
            out.close();
            ++counts[outcome(decoder, path)];
        }
        QString line = QFileInfo(seedPath).fileName() + QStringLiteral(": %1 files").arg(count);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            line += QStringLiteral("; %1 %2").arg(it.value()).arg(it.key());
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }
    return 0;
}
