#include "DiskAudio.h"
#include "sound/sdl/MixerDevice.h"
#include "sound/sdl/MixerMediaPlayer.h"
#include "sound/sdl/SoundFile.h"
#include "TestFiles.h"
#include "TestSignals.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using ToneAnalysis::ToneSegment;

namespace {

constexpr int kRate = MixerFormat::kSampleRate;

struct Expected {
    double frequency;
    double minMs;
    double maxMs;
};
using ExpectedTones = QList<Expected>;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Waits until the device has played this much in all, by the samples its
// disk driver has written (at most 20 s): on a busy machine the wall clock
// says little about how far a sound has come.
void waitUntilPlayed(const DiskAudio &output, double ms)
{
    const qint64 bytes = qint64(ms * MixerFormat::kSampleRate / 1000.0) * MixerFormat::kChannels * 2;
    for (int i = 0; i < 2000 && QFileInfo(output.path()).size() < bytes; ++i)
        sleepMs(10);
}

// Opens the file and starts it, as the alarm does.
void start(MixerMediaPlayer &player, const QString &path)
{
    QCOMPARE(player.load(path), QString());
    player.play();
}

} // namespace

Q_DECLARE_METATYPE(ExpectedTones)

class TestMediaPlayer : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Silence, then a tone, as a stereo wav file in the device's rate.
    QString writeTone(const QString &name, std::vector<std::int16_t> mono)
    {
        const QString path = file(name);
        if (!TestSignals::writeWav(path.toStdString(), TestSignals::interleave(mono, 2), kRate, 2))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QString toneFile(const QString &name, double frequency, int ms, int leadingSilenceMs = 0)
    {
        auto mono = TestSignals::silence(leadingSilenceMs, kRate);
        TestSignals::append(mono, TestSignals::sine(frequency, ms, kRate));
        return writeTone(name, mono);
    }

    // 50 ms silence, 200 ms at 600 Hz, 50 ms silence, 1500 ms at 1000 Hz: a
    // start that can be told apart from the rest.
    QString markedFile()
    {
        auto mono = TestSignals::silence(50, kRate);
        TestSignals::append(mono, TestSignals::sine(600, 200, kRate));
        TestSignals::append(mono, TestSignals::silence(50, kRate));
        TestSignals::append(mono, TestSignals::sine(1000, 1500, kRate));
        return writeTone(QStringLiteral("marked.wav"), mono);
    }

    // The header of a 16-bit stereo wav file whose samples (silence) fill up
    // the rest of the file, as large as it is made.
    static QByteArray wavHeader()
    {
        return QByteArray::fromStdString(TestSignals::wavHeader(kRate, 2, 0xFFFFFFF0u));
    }

    // The player's load(path); should it wait on a FIFO all the same, a writer
    // set free after a while ends the wait, and the test fails.
    static QString loadWithoutHanging(MixerMediaPlayer &player, const QString &path, const QString &fifo)
    {
        std::mutex mutex;
        std::condition_variable done;
        bool loaded = false;
        bool rescued = false;
        std::thread rescuer;
        if (!fifo.isEmpty()) {
            rescuer = std::thread([&] {
                std::unique_lock lock(mutex);
                if (done.wait_for(lock, std::chrono::seconds(20), [&] { return loaded; }))
                    return;
                rescued = true;
                lock.unlock();
                const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
                if (fd >= 0)
                    ::close(fd);
            });
        }
        const QString error = player.load(path);
        {
            std::lock_guard lock(mutex);
            loaded = true;
        }
        done.notify_one();
        if (rescuer.joinable())
            rescuer.join();
        if (rescued)
            qWarning("load() waited on the FIFO until a writer opened it");
        return rescued ? u"<waited on the FIFO>"_qs : error;
    }

private slots:
    void init() { qputenv("SDL_AUDIODRIVER", "dummy"); }

    void cleanup() { QCOMPARE(playingChannels(), 0); }

    // Each refusal in German words; none of them waits, a FIFO without a
    // writer included; a file the decoder would read whole is refused above
    // its limit before the decoder sees it.
    void openRefusesWithAGermanMessage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("message");

        const QByteArray text("no sound in here\n");
        const QString unknown = u"Die Klangdatei „%1“ hat ein unbekanntes Format oder ist beschädigt"_qs;
        const QString tooLarge =
            u"Die Klangdatei „%1“ ist zu groß für ihr Format (%2 MB, höchstens %3 MB)"_qs;
        const qint64 whole = SoundFile::kMaxWholeBytes;
        const qint64 streamed = SoundFile::kMaxStreamedBytes;
        QTest::newRow("empty path") << u"none"_qs << QString() << QByteArray() << qint64(-1)
                                    << u"Es ist keine Klangdatei angegeben"_qs;
        QTest::newRow("missing file") << u"none"_qs << u"missing.wav"_qs << QByteArray() << qint64(-1)
                                      << u"Die Klangdatei „%1“ wurde nicht gefunden"_qs;
        QTest::newRow("missing folder on the way")
            << u"none"_qs << u"nowhere/missing.wav"_qs << QByteArray() << qint64(-1)
            << u"Die Klangdatei „%1“ wurde nicht gefunden"_qs;
        QTest::newRow("folder") << u"folder"_qs << u"sounds.wav"_qs << QByteArray() << qint64(-1)
                                << u"„%1“ ist ein Ordner, keine Klangdatei"_qs;
        QTest::newRow("FIFO without a writer")
            << u"fifo"_qs << u"pipe.wav"_qs << QByteArray() << qint64(-1)
            << u"„%1“ ist keine Klangdatei, sondern eine benannte Pipe (FIFO)"_qs;
        QTest::newRow("device") << u"device"_qs << u"/dev/null"_qs << QByteArray() << qint64(-1)
                                << u"„%1“ ist keine Klangdatei, sondern ein Gerät"_qs;
        QTest::newRow("text named .wav") << u"file"_qs << u"text.wav"_qs << text << qint64(-1) << unknown;
        QTest::newRow("text named .ogg") << u"file"_qs << u"text.ogg"_qs << text << qint64(-1) << unknown;
        QTest::newRow("text without extension") << u"file"_qs << u"text"_qs << text << qint64(-1) << unknown;
        QTest::newRow("unknown kind at its limit")
            << u"file"_qs << u"zeros.bin"_qs << QByteArray() << whole << unknown;
        QTest::newRow("unknown kind a byte over its limit")
            << u"file"_qs << u"zeros.bin"_qs << QByteArray() << whole + 1
            << tooLarge.arg(u"%1"_qs, u"9"_qs, u"8"_qs);
        QTest::newRow("unknown kind of 1 GB named .mod")
            << u"file"_qs << u"huge.mod"_qs << text << (qint64(1) << 30)
            << tooLarge.arg(u"%1"_qs, u"1024"_qs, u"8"_qs);
        QTest::newRow("wav a byte over its limit")
            << u"file"_qs << u"huge.wav"_qs << QByteArray() << streamed + 1
            << tooLarge.arg(u"%1"_qs, u"257"_qs, u"256"_qs);
        QTest::newRow("wav content without extension, over its limit")
            << u"wav"_qs << u"huge"_qs << QByteArray() << streamed + 1
            << tooLarge.arg(u"%1"_qs, u"257"_qs, u"256"_qs);
    }

    void openRefusesWithAGermanMessage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        QFETCH(QString, message);

        const QString path = name.isEmpty() || name.startsWith(u'/') ? name : file(name);
        if (kind == u"folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"file" || kind == u"wav") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == u"wav")
                f.write(wavHeader());
            f.write(content);
            // Beyond what was written the file is sparse: it takes no room.
            if (size >= 0)
                QVERIFY(f.resize(size));
        }

        MixerDevice device;
        MixerMediaPlayer player(device, QStringLiteral(ZIEHWART_SOUND_DECODER));
        const QString error = loadWithoutHanging(player, path, kind == u"fifo" ? path : QString());
        QCOMPARE(error, message.contains(u"%1"_qs) ? message.arg(path) : message);
        QVERIFY(!player.isOpen());
        // A refused file opens no audio device: the decoder runs without one.
        QVERIFY(!device.isOpen());
        // A failed open does not make a refused play raise or sound.
        player.play();
        QCOMPARE(playingChannels(), 0);
    }

    // A large file of a kind the decoders stream opens at once, also when
    // only its first bytes tell its kind.
    void aLargeStreamedFileOpens()
    {
        const QString path = file(u"large-wave-without-extension"_qs);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(wavHeader());
            const auto tone = TestSignals::interleave(TestSignals::sine(440, 200, kRate), 2);
            f.write(reinterpret_cast<const char *>(tone.data()), qint64(tone.size() * sizeof(tone[0])));
            QVERIFY(f.resize(SoundFile::kMaxStreamedBytes));
        }
        MixerDevice device;
        MixerMediaPlayer player(device, QStringLiteral(ZIEHWART_SOUND_DECODER));
        start(player, path);
        QVERIFY(player.isOpen());
        QCOMPARE(playingChannels(), 1);
        player.close();
    }

    void failedOpenEndsTheEarlierSound()
    {
        MixerDevice device;
        MixerMediaPlayer player(device, QStringLiteral(ZIEHWART_SOUND_DECODER));
        start(player, toneFile(QStringLiteral("long.wav"), 1000, 2000));
        QCOMPARE(playingChannels(), 1);

        const QString gone = file(QStringLiteral("gone.wav"));
        QCOMPARE(player.load(gone), u"Die Klangdatei „%1“ wurde nicht gefunden"_qs.arg(gone));
        QCOMPARE(playingChannels(), 0);
        QVERIFY(!player.isOpen());
        device.closeIfUnused(); // closes only a device nobody holds
        QVERIFY(!device.isOpen());
    }

    void withoutAudioDeviceOpenRaisesSdlsMessage()
    {
        qputenv("SDL_AUDIODRIVER", "ziehwart-no-such-driver");
        MixerDevice device;
        MixerMediaPlayer player(device, QStringLiteral(ZIEHWART_SOUND_DECODER));
        QCOMPARE(
            player.load(toneFile(QStringLiteral("fine.wav"), 1000, 100)),
            u"Es ist kein Audiogerät verfügbar (Audio target 'ziehwart-no-such-driver' not available)"_qs);
        QVERIFY(!player.isOpen());
    }

    // Where no sound server answers, SDL goes on to the hardware's driver
    // (ALSA), whose failure is not the cause: the message names the server.
    void withoutSoundServerTheMessageNamesIt()
    {
        qunsetenv("SDL_AUDIODRIVER");
        const QTemporaryDir runtime;
        const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
        // The later tests find the folder as it was, also when a check fails.
        const auto restore = qScopeGuard([&] {
            qunsetenv("PULSE_SERVER");
            if (hadRuntime)
                qputenv("XDG_RUNTIME_DIR", runtimeBefore);
            else
                qunsetenv("XDG_RUNTIME_DIR");
        });
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("PULSE_SERVER", QFile::encodeName(u"unix:"_qs + runtime.filePath(u"none"_qs)));
        MixerDevice device;
        MixerMediaPlayer player(device, QStringLiteral(ZIEHWART_SOUND_DECODER));
        const QString error = player.load(toneFile(QStringLiteral("fine.wav"), 1000, 100));
        if (error.isEmpty())
            QSKIP("this machine has an audio device without a sound server");
        QCOMPARE(error, u"Es ist kein Audiogerät verfügbar (der Soundserver ist nicht erreichbar)"_qs);
    }

    // A 16-bit PCM mono wav at 22050 Hz of these samples, with a smpl chunk
    // (sampler data) claiming `loops` loops and none following, where loops
    // is not negative.
    static QByteArray monoWav(const std::vector<std::int16_t> &samples, qint64 loops = -1)
    {
        QByteArray sampler;
        if (loops >= 0) {
            QDataStream out(&sampler, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            out.writeRawData("smpl", 4);
            out << quint32(36) << quint32(0) << quint32(0) << quint32(45351) << quint32(60) << quint32(0)
                << quint32(0) << quint32(0) << quint32(loops) << quint32(0);
        }
        const auto dataBytes = quint32(samples.size() * 2);
        const std::string header = TestSignals::wavHeader(22050, 1, dataBytes, sampler.toStdString());
        return QByteArray::fromStdString(header + TestSignals::pcm(samples));
    }

    // The decoder runs in a process of its own: a file that faults it, or one
    // that decodes to nothing that can be heard, is a German message, and the
    // test goes on; a file cut short opens with what it holds.
    void whatDecodesAndWhatIsSaid_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const auto tone = TestSignals::square(441, 1000, 22050);
        const QString damaged = u"Die Klangdatei „%1“ ist beschädigt: Ihr Decoder ist an ihr gescheitert"_qs;
        const QString noSound = u"Die Klangdatei „%1“ enthält keinen Klang, der sich abspielen lässt"_qs;
        QByteArray noChannels = monoWav(tone);
        noChannels[22] = 0;
        QTest::newRow("loops beyond its chunk") << monoWav(tone, 0xFFFFFFFF) << damaged;
        QTest::newRow("no channels") << noChannels << damaged;
        QTest::newRow("no samples") << monoWav({}) << noSound;
        QTest::newRow("silence") << monoWav(TestSignals::silence(1000, 22050)) << noSound;
        QTest::newRow("cut in half") << monoWav(tone).left(44 + 22050) << QString();
    }

    void whatDecodesAndWhatIsSaid()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = file(u"damaged.wav"_qs);
        TestFiles::writeAll(path, content);
        MixerDevice device;
        MixerMediaPlayer player(device, QStringLiteral(ZIEHWART_SOUND_DECODER));
        QCOMPARE(player.load(path), message.isEmpty() ? message : message.arg(path));
        QCOMPARE(player.isOpen(), message.isEmpty());
        player.close();
    }

    void playWithoutOpenIsDropped()
    {
        MixerDevice device;
        MixerMediaPlayer player(device, QStringLiteral(ZIEHWART_SOUND_DECODER));
        player.play();
        QCOMPARE(playingChannels(), 0);
        QVERIFY(!device.isOpen());
    }

    void playReturnsAtOnceAndSoundsWhileTheCallerSleeps()
    {
        DiskAudio output;
        MixerDevice device;
        MixerMediaPlayer player(device, QStringLiteral(ZIEHWART_SOUND_DECODER));
        QCOMPARE(player.load(toneFile(QStringLiteral("tone.wav"), 1000, 500, 20)), QString());
        player.play();
        // Returns at once: the sound has only begun.
        QCOMPARE(playingChannels(), 1);
        // It plays to its end while the caller sleeps, with no event loop.
        for (int slept = 0; playingChannels() == 1 && slept < 20000; slept += 10)
            sleepMs(10);
        QCOMPARE(playingChannels(), 0);
        player.close();
        device.closeIfUnused();

        const auto tones = output.tones();
        QCOMPARE(tones.size(), std::size_t(1));
        QVERIFY2(std::abs(tones[0].lengthMs(kRate) - 500) <= 2,
                 qPrintable(QString::number(tones[0].lengthMs(kRate))));
        QVERIFY2(std::abs(tones[0].frequencyHz - 1000) <= 5,
                 qPrintable(QString::number(tones[0].frequencyHz)));
    }

    void aSecondPlayEndsTheFirst_data()
    {
        QTest::addColumn<bool>("sameFile");
        QTest::addColumn<ExpectedTones>("tones");

        // The first sound is cut short after about 500 ms of wall time: its
        // 1000 Hz part lasts some 200 ms of its 1500. When exactly is the
        // scheduler's, so a cut part only has to end well short of 1500 ms.
        QTest::newRow("another file")
            << false << ExpectedTones{{600, 198, 202}, {1000, 20, 1200}, {400, 298, 302}};
        QTest::newRow("the same file again, from its start")
            << true << ExpectedTones{{600, 198, 202}, {1000, 20, 1200}, {600, 198, 202}, {1000, 20, 1200}};
    }

    void aSecondPlayEndsTheFirst()
    {
        QFETCH(bool, sameFile);
        QFETCH(ExpectedTones, tones);

        const QString first = markedFile();
        const QString second = sameFile ? first : toneFile(QStringLiteral("second.wav"), 400, 300, 50);
        DiskAudio output;
        MixerDevice device;
        MixerMediaPlayer player(device, QStringLiteral(ZIEHWART_SOUND_DECODER));
        start(player, first);
        waitUntilPlayed(output, 500);
        // The second file is decoded while the first still sounds; its sound
        // begins where the output stands when it is played.
        QCOMPARE(player.load(second), QString());
        const double secondStart =
            DiskAudio::ms(std::size_t(QFileInfo(output.path()).size()) / (MixerFormat::kChannels * 2));
        player.play();
        waitUntilPlayed(output, secondStart + 500);
        player.close();
        device.closeIfUnused();

        const auto found = output.tones();
        QCOMPARE(found.size(), std::size_t(tones.size()));
        for (qsizetype i = 0; i < tones.size(); ++i) {
            const ToneSegment &tone = found[std::size_t(i)];
            const QString what = QStringLiteral("tone %1: %2 Hz, %3 ms")
                                     .arg(i)
                                     .arg(tone.frequencyHz)
                                     .arg(tone.lengthMs(kRate));
            QVERIFY2(std::abs(tone.frequencyHz - tones[i].frequency) <= tones[i].frequency * 0.005,
                     qPrintable(what));
            QVERIFY2(tone.lengthMs(kRate) >= tones[i].minMs && tone.lengthMs(kRate) <= tones[i].maxMs,
                     qPrintable(what));
        }
    }

    void destroyingThePlayerEndsItsSound()
    {
        MixerDevice device;
        {
            MixerMediaPlayer player(device, QStringLiteral(ZIEHWART_SOUND_DECODER));
            start(player, toneFile(QStringLiteral("long.wav"), 1000, 2000));
            QCOMPARE(playingChannels(), 1);
            device.closeIfUnused(); // held while it plays
            QVERIFY(device.isOpen());
        }
        QCOMPARE(playingChannels(), 0);
        device.closeIfUnused();
        QVERIFY(!device.isOpen());
    }

    void deviceClosesOnceTheSoundHasEndedAndReopensForTheNextPlay()
    {
        DiskAudio output;
        MixerDevice device(std::chrono::milliseconds(200));
        MixerMediaPlayer player(device, QStringLiteral(ZIEHWART_SOUND_DECODER));
        start(player, toneFile(QStringLiteral("short.wav"), 1000, 150, 20));
        QVERIFY(device.isOpen());
        // The end of the sound is reported from the audio thread; the device
        // closes after the linger.
        QTRY_VERIFY_WITH_TIMEOUT(!device.isOpen(), 2000);
        QCOMPARE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
        QVERIFY(player.isOpen());

        // The sound is still open, and plays again on a freshly opened device
        // (which starts the output file anew).
        player.play();
        QVERIFY(device.isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!device.isOpen(), 2000);
        const auto tones = output.tones();
        QCOMPARE(tones.size(), std::size_t(1));
        QVERIFY2(std::abs(tones[0].lengthMs(kRate) - 150) <= 2,
                 qPrintable(QString::number(tones[0].lengthMs(kRate))));
        QVERIFY2(std::abs(tones[0].frequencyHz - 1000) <= 5,
                 qPrintable(QString::number(tones[0].frequencyHz)));
    }
};

QTEST_GUILESS_MAIN(TestMediaPlayer)
#include "test_media_player.moc"
