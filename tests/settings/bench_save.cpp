// Not a test: what the settings dialog's "Speichern" costs on a large
// settings file (tools/bench-save.sh). In one run, on copies of the same
// file: the save as one replacement (SettingsFile::writeDialogValues), and
// as a yardstick the same keys written one replacement each, as the save
// was once made. Prints the median milliseconds of each and their ratio.
//   bench_save <folder> <bytes> <runs>
#include "settings/SettingsFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

void makeFile(const QString &fileName, qsizetype size)
{
    QByteArray bytes = "[Grundeinstellungen]\nTitel=Tee\n[Voreinstellungen]\n";
    for (int i = 0; bytes.size() < size; ++i)
        bytes += "Fremd" + QByteArray::number(i) + "=" + QByteArray(60, 'x') + "\n";
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(fileName));
}

// The dialog's keys, one write each, in the order the dialog saves them.
void keyByKey(const QString &folder, const TimerSettings &s)
{
    SettingsFile ini(SettingsFile::pathIn(folder));
    ini.write({{u"Laufzeit"_qs, u"Voreinstellung"_qs, QStringLiteral("7")}});
    ini.write({{u"Alarm"_qs, u"Art"_qs, s.alarmKind}});
    ini.write({{u"Piep"_qs, u"Frequenz"_qs, QString::number(s.beepFrequency)}});
    ini.write({{u"Piep"_qs, u"Länge"_qs, QString::number(s.beepLength)}});
    ini.write({{u"Piep"_qs, u"Anzahl"_qs, QString::number(s.beepCount)}});
    ini.write({{u"Piep"_qs, u"Pause"_qs, QString::number(s.beepPause)}});
    ini.write({{u"Klang"_qs, u"Klang"_qs, s.soundFile}});
    ini.write({{u"Grundeinstellungen"_qs, u"Titel"_qs, s.headingText}});
    ini.write({{u"Grundeinstellungen"_qs, u"Meldung"_qs, s.alarmMessage}});
    for (int i = 0; i < 6; ++i)
        ini.write({{u"Voreinstellungen"_qs, u"Taste%1Text"_qs.arg(i + 1), s.presetLabels[std::size_t(i)]}});
    for (int i = 0; i < 6; ++i)
        ini.write({{u"Voreinstellungen"_qs, u"Taste%1Zeit"_qs.arg(i + 1),
                    QString::number(s.presetSeconds[std::size_t(i)])}});
    ini.write({{u"Grundeinstellungen"_qs, u"Minimieren"_qs, s.minimizeFlag}});
    ini.write({{u"Grundeinstellungen"_qs, u"Beenden"_qs, s.quitFlag}});
    ini.write({{u"Grundeinstellungen"_qs, u"Zeit anhängen"_qs, s.showTimeFlag}});
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: bench_save <folder> <bytes> <runs>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const qsizetype size = QByteArray(argv[2]).toLongLong();
    const int runs = QByteArray(argv[3]).toInt();
    std::vector<double> once, each;
    for (int run = 0; run < runs; ++run) {
        // Each save changes every key, as a user's first save does.
        TimerSettings s;
        s.beepFrequency = 900 + run;
        s.headingText = u"Tee %1"_qs.arg(run);
        for (auto &seconds : s.presetSeconds)
            seconds += run + 1;
        const QString a = QDir(folder).filePath(u"einmal"_qs);
        const QString b = QDir(folder).filePath(u"einzeln"_qs);
        QDir().mkpath(a);
        QDir().mkpath(b);
        makeFile(SettingsFile::pathIn(a), size);
        makeFile(SettingsFile::pathIn(b), size);
        ::sync(); // the files made reach the disk before either save is timed
        QElapsedTimer t;
        t.start();
        SettingsFile(SettingsFile::pathIn(a)).writeDialogValues(7, s, true);
        once.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        keyByKey(b, s);
        each.push_back(double(t.nsecsElapsed()) / 1e6);
        if (QFile(SettingsFile::pathIn(a)).size() != QFile(SettingsFile::pathIn(b)).size())
            qFatal("the two saves differ");
    }
    std::printf("Speichern on a %lld-byte file, median of %d: one replacement %.1f ms, "
                "key by key %.1f ms, ratio %.1f\n",
                static_cast<long long>(size), runs, median(once), median(each), median(each) / median(once));
    return 0;
}
