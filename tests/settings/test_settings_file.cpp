/*
 * Checks what SettingsFile reads from and writes to the settings file, using files written byte
 * for byte into a temporary folder of each test. Reading gives one Contents value that holds the
 * window edges with their stored flags, the slider position and the TimerSettings; the tests
 * compare it with the defaults or with values planted before. Saves are judged by the bytes left
 * on disk and, through eventsDuring, by how often the folder sees the file opened or replaced.
 * That count is complete because the watch stands before the action starts and is read only after
 * it has ended.
 */
#include "base/AppError.h"
#include "settings/Cp1252.h"
#include "settings/SettingsFile.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using TestFiles::readAll;
using TestFiles::writeAll;

// How often "Zieh.ini" in the folder is opened, and how often it is replaced
// (renamed onto), while the action runs. (The closing of each file is
// watched too: the system merges events that follow each other unchanged.)
struct FileEvents {
    // -1 means that nothing was measured. It equals no count a test expects, so a watch that
    // cannot be set up fails the test instead of passing as zero events.
    int opens = -1;
    int replacements = -1;
};
// Runs the action between setting up an inotify watch and draining it. The kernel queues the
// events in the meantime, so no second thread is needed; whatever happened before the call is not
// counted.
FileEvents eventsDuring(const QString &folder, const std::function<void()> &action)
{
    // Without IN_NONBLOCK the read loop below would wait forever once the queue is empty; with it,
    // read then returns -1 and the loop ends.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, QFile::encodeName(folder).constData(),
                                       IN_OPEN | IN_MOVED_TO | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0)
        return {};
    action();
    FileEvents events{0, 0};
    // The bytes are read through an inotify_event pointer, so the buffer needs that type's
    // alignment. One read returns as many whole events as fit.
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char *at = buffer; at < buffer + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            // An event on the folder itself has no name and a len of 0. The name is padded with
            // zero bytes, and the QByteArray made from it ends at the first of them. Only this
            // exact spelling counts, so events on temp or lock files are left out.
            if (event->len && QByteArray(event->name) == "Zieh.ini") {
                events.opens += (event->mask & IN_OPEN) ? 1 : 0;
                events.replacements += (event->mask & IN_MOVED_TO) ? 1 : 0;
            }
            // Events differ in length: len is the padded size of the name, so the next event
            // starts that many bytes after the fixed header.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    return events;
}

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    // No file is written here, so each value below is the default that applies to a missing key.
    void everyDefaultWithoutAFile()
    {
        QTemporaryDir dir;
        const SettingsFile file(SettingsFile::pathIn(dir.path()));
        const auto c = file.read();
        QVERIFY(!c.leftStored); // the window is centred (see positionDefaults)
        QVERIFY(!c.topStored);
        QCOMPARE(c.sliderPosition, 12);
        const TimerSettings &s = c.settings;
        QCOMPARE(s.minimizeFlag, QStringLiteral("1"));
        QCOMPARE(s.quitFlag, QStringLiteral("1"));
        QCOMPARE(s.showTimeFlag, QStringLiteral("1"));
        QCOMPARE(s.alarmKind, QStringLiteral("Piep"));
        QCOMPARE(s.beepFrequency, 800);
        QCOMPARE(s.beepLength, 250);
        QCOMPARE(s.beepCount, 4);
        QCOMPARE(s.beepPause, 250);
        QCOMPARE(s.soundFile, QString());
        QCOMPARE(s.headingText, QStringLiteral("Zieh-Wart"));
        QCOMPARE(s.alarmMessage, QStringLiteral("Der Tee ist fertig!"));
        const std::array<QString, 6> labels = {
            QStringLiteral("grüner Tee"),    QStringLiteral("Chinatee"),    QStringLiteral("Darjeeling"),
            QStringLiteral("Ostfriesentee"), QStringLiteral("Roibuschtee"), QStringLiteral("Kräutertee"),
        };
        QCOMPARE(s.presetLabels, labels);
        QCOMPARE(s.presetSeconds, (std::array<qint32, 6>{90, 150, 180, 240, 300, 600}));
    }

    void storedValuesAndTheirFallbacks()
    {
        QTemporaryDir dir;
        // The bytes are Windows-1252: \xE4 is ä and \xFC is ü. The values mix valid ones, empty
        // ones and ones of the wrong form, so that each kind of fallback shows in a single read.
        writeAll(SettingsFile::pathIn(dir.path()),
                 "[Grundeinstellungen]\n"
                 "Links=-5000\nOben=abc\nMinimieren=0\nBeenden=ja\nZeit anh\xE4ngen=0\n"
                 "Titel=\nMeldung=Fertig\n"
                 "[Laufzeit]\nVoreinstellung=20 \n"
                 "[Alarm]\nArt=piep\n"
                 "[Piep]\nFrequenz=0x320\nL\xE4nge=$64\nAnzahl=-1\nPause=\n"
                 "[Klang]\nKlang=/home/tee/gong.wav\n"
                 "[Voreinstellungen]\nTaste2Zeit=-30\nTaste3Text=\nTaste6Text=Gr\xFCn\n");
        const auto c = SettingsFile(SettingsFile::pathIn(dir.path())).read();
        // Negative edges are valid positions, so -5000 is neither clamped nor taken as missing.
        QCOMPARE(c.left, -5000);
        QVERIFY(c.leftStored);
        QVERIFY(!c.topStored);          // not an integer: centred
        QCOMPARE(c.sliderPosition, 20); // trailing blanks belong to the line, not the value
        const TimerSettings &s = c.settings;
        QCOMPARE(s.minimizeFlag, QStringLiteral("0"));
        // Flags are carried as text: "ja" comes back as it stands and is not turned into "1" or
        // "0".
        QCOMPARE(s.quitFlag, QStringLiteral("ja"));
        QCOMPARE(s.showTimeFlag, QStringLiteral("0"));
        // "Titel=" is present but empty, and for a text an empty value counts; the default
        // "Zieh-Wart" applies only when the key is missing.
        QCOMPARE(s.headingText, QString());
        QCOMPARE(s.alarmMessage, QStringLiteral("Fertig"));
        QCOMPARE(s.alarmKind, QStringLiteral("piep"));
        QCOMPARE(s.beepFrequency, 800);
        // $64 is hexadecimal, 6 * 16 + 4 = 100, which differs from the default 250.
        QCOMPARE(s.beepLength, 100);
        QCOMPARE(s.beepCount, -1);
        // An integer key with an empty value falls back to its default, unlike the empty title
        // above.
        QCOMPARE(s.beepPause, 250);
        QCOMPARE(s.soundFile, QStringLiteral("/home/tee/gong.wav"));
        // Keys count from 1 and the arrays from 0, so Taste2Zeit lands in presetSeconds[1].
        QCOMPARE(s.presetSeconds[1], -30);
        QCOMPARE(s.presetLabels[2], QString());
        QCOMPARE(s.presetLabels[5], QStringLiteral("Grün"));
        QCOMPARE(s.presetLabels[0], QStringLiteral("grüner Tee"));
    }

    void sliderValueWithTrailingCharacters()
    {
        QTemporaryDir dir;
        writeAll(SettingsFile::pathIn(dir.path()), "[Laufzeit]\nVoreinstellung=20x\n");
        // The whole value must be an integer: "20x" gives the default 12, not the 20 it begins
        // with.
        QCOMPARE(SettingsFile(SettingsFile::pathIn(dir.path())).read().sliderPosition, 12);
    }

    void savesWriteTheirKeys()
    {
        QTemporaryDir dir;
        SettingsFile file(SettingsFile::pathIn(dir.path()));
        file.writeSliderPosition(14);
        // The dialog's save below does not include the window's place, so -3 and 77 must survive
        // it. The slider's 14, on the other hand, is overwritten with 15.
        file.writeWindowPosition(-3, 77);
        TimerSettings s;
        s.beepFrequency = 1000;
        s.presetSeconds[3] = 0;
        s.headingText = QStringLiteral("Überschrift");
        s.alarmKind = QStringLiteral("Klang");
        s.minimizeFlag = QStringLiteral("0");
        s.showTimeFlag = QStringLiteral("0");
        file.writeDialogValues(15, s, true);

        // A second SettingsFile reads the values back, so they come from the disk and not from the
        // object that saved them.
        const auto c = SettingsFile(SettingsFile::pathIn(dir.path())).read();
        QCOMPARE(c.sliderPosition, 15);
        QCOMPARE(c.left, -3);
        QCOMPARE(c.top, 77);
        QVERIFY(c.settings == s);
        // Ü is the single byte \xDC. The literal is split because the b after it is a hex digit
        // and would be taken into the escape. The lines end in CRLF because the first save created
        // the file.
        QVERIFY(readAll(file.fileName())
                    .contains("Titel=\xDC"
                              "berschrift\r\n"));
        QVERIFY(readAll(file.fileName()).contains("Zeit anh\xE4ngen=0\r\n"));
    }

    void theDialogsSaveIsOneReplacementInTheSavingOrder()
    {
        // All keys reach the file together, new ones in the order the dialog
        // saves them, and the folder sees the file replaced once.
        QTemporaryDir dir;
        const QString path = SettingsFile::pathIn(dir.path());
        writeAll(path, "[Grundeinstellungen]\nLinks=5\n");
        TimerSettings s;
        QCOMPARE(
            eventsDuring(dir.path(), [&] { SettingsFile(path).writeDialogValues(7, s, true); }).replacements,
            1);

        // Links=5 keeps its place and the new keys of its section follow it. The LF endings of the
        // existing file are used for the added lines as well.
        QByteArray expected = "[Grundeinstellungen]\nLinks=5\nTitel=Zieh-Wart\nMeldung=Der Tee ist fertig!\n"
                              "Minimieren=1\nBeenden=1\nZeit anh\xE4ngen=1\n"
                              "[Laufzeit]\nVoreinstellung=7\n[Alarm]\nArt=Piep\n"
                              "[Piep]\nFrequenz=800\nL\xE4nge=250\nAnzahl=4\nPause=250\n[Klang]\nKlang=\n"
                              "[Voreinstellungen]\n";
        for (std::size_t i = 0; i < 6; ++i)
            expected +=
                "Taste" + QByteArray::number(int(i) + 1) + "Text=" + Cp1252::encode(s.presetLabels[i]) + "\n";
        // All six texts come before the first time, so a save that went preset by preset would
        // fail here.
        for (std::size_t i = 0; i < 6; ++i)
            expected += "Taste" + QByteArray::number(int(i) + 1) +
                        "Zeit=" + QByteArray::number(s.presetSeconds[i]) + "\n";
        QCOMPARE(readAll(path), expected);
    }

    void closingWritesBothEdgesInOneReplacement()
    {
        // A save killed midway can leave no half of the place.
        QTemporaryDir dir;
        const QString path = SettingsFile::pathIn(dir.path());
        writeAll(path, "[Grundeinstellungen]\nLinks=5\nOben=6\n[Laufzeit]\nVoreinstellung=3\n");
        QCOMPARE(
            eventsDuring(dir.path(), [&] { SettingsFile(path).writeWindowPosition(-12, 340); }).replacements,
            1);
        // Both values change on their own lines; the order of the keys and the other section stay
        // as they were.
        QCOMPARE(readAll(path),
                 QByteArray("[Grundeinstellungen]\nLinks=-12\nOben=340\n[Laufzeit]\nVoreinstellung=3\n"));
    }

    void aFileBeyondTheLimitReadsAsTheDefaults()
    {
        QTemporaryDir dir;
        const QString path = SettingsFile::pathIn(dir.path());
        writeAll(path, "[Grundeinstellungen]\nTitel=Gro\xDF\n[Laufzeit]\nVoreinstellung=4\n");
        const SettingsFile file(SettingsFile::pathIn(dir.path()));
        // Read once at its normal size, so that the flag seen later can only come from the growth.
        QVERIFY(!file.read().tooLarge);
        // Here truncate makes the file longer, filling it with zero bytes up to one byte past the
        // limit. The valid lines at its start remain, so a slider of 12 instead of 4 shows that
        // not even they are used.
        QVERIFY(::truncate(QFile::encodeName(path).constData(), DiskFile::kMaxSize + 1) == 0);
        const SettingsFile::Contents c = file.read();
        QVERIFY(c.tooLarge);
        QCOMPARE(c.settings, TimerSettings());
        QCOMPARE(c.sliderPosition, 12);
        QVERIFY(!c.leftStored);
    }

    void startUpReadsTheFileOnce()
    {
        // However many keys start-up reads, the file is opened one time.
        QTemporaryDir dir;
        writeAll(SettingsFile::pathIn(dir.path()), "[Voreinstellungen]\nTaste6Zeit=42\nTaste1Text=Mate\n"
                                                   "[Grundeinstellungen]\nOben=7\nMeldung=Fertig\n");
        const SettingsFile file(SettingsFile::pathIn(dir.path()));
        SettingsFile::Contents c;
        // The result is kept in c and checked afterwards, so that only the one read() falls into
        // the counted span.
        QCOMPARE(eventsDuring(dir.path(), [&] { c = file.read(); }).opens, 1);
        QCOMPARE(c.top, 7);
        QVERIFY(c.topStored);
        QVERIFY(!c.leftStored);
        QCOMPARE(c.settings.alarmMessage, QStringLiteral("Fertig"));
        QCOMPARE(c.settings.presetLabels[0], QStringLiteral("Mate"));
        QCOMPARE(c.settings.presetSeconds[5], 42);
        QCOMPARE(c.settings.presetSeconds[4], 300);
    }

    void refusedWriteNamesTheFile()
    {
        QTemporaryDir dir;
        // A regular file stands where the path needs a folder, which makes the save fail for root
        // as well.
        writeAll(dir.filePath(QStringLiteral("datei")), "x");
        SettingsFile file(SettingsFile::pathIn(dir.filePath(QStringLiteral("datei"))));
        try {
            file.writeWindowPosition(1, 2);
            // Without this, a save that raises nothing would pass the test unnoticed.
            QFAIL("no error raised");
        } catch (const AppError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral(
                         "In %1/datei/Zieh.ini kann nicht geschrieben werden: Ein Teil des Pfades ist kein "
                         "Ordner")
                         .arg(dir.path()));
        }
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
