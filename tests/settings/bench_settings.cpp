// Not a test: what reading a large settings file at start-up costs, against
// plain reading of the same file. Each run measures one thing in a fresh
// process (tools/bench-settings.sh runs them and prints the ratios):
//   bench_settings make <file> <bytes>            writes a settings file
//   bench_settings plain <file>                   QFile::readAll + split into lines
//   bench_settings startup <file>                 what start-up reads (SettingsFile::read)
// A measuring run prints "<milliseconds> <peak resident KiB over the start>".
#include "settings/SettingsFile.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <sys/resource.h>

namespace {

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Short sections up to the given size, then the settings a user has: each
// key that start-up looks up goes through all of them.
int make(const QString &fileName, qsizetype size)
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < size - 200; ++i)
        bytes += "[S" + QByteArray::number(i) + "]\n";
    bytes += "[Grundeinstellungen]\nLinks=10\nOben=20\nTitel=Tee\n[Laufzeit]\nVoreinstellung=14\n"
             "[Voreinstellungen]\nTaste1Text=Mate\nTaste1Zeit=120\n";
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && QByteArray(argv[1]) == "make")
        return make(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    if (argc != 3)
        return 2;
    const QByteArray what(argv[1]);
    const QString fileName = QString::fromLocal8Bit(argv[2]);
    const long peakBefore = peakKiB();
    QElapsedTimer timer;
    timer.start();
    qsizetype check = 0;
    if (what == "plain") {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        check = file.readAll().split('\n').size();
    } else if (what == "startup") {
        const auto c = SettingsFile(fileName).read();
        check = c.sliderPosition + c.settings.presetSeconds[0];
        if (c.sliderPosition != 14 || c.settings.presetSeconds[0] != 120)
            std::fprintf(stderr, "wrong values read\n");
    } else {
        return 2;
    }
    const qint64 elapsed = timer.nsecsElapsed();
    std::printf("%.3f %ld %lld\n", double(elapsed) / 1e6, peakKiB() - peakBefore,
                static_cast<long long>(check));
    return 0;
}
