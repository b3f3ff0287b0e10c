#include "DiskAudio.h"
#include "sound/sdl/MixerDevice.h"
#include "sound/sdl/MixerMediaPlayer.h"
#include "TestSignals.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

using ToneAnalysis::ToneSegment;

namespace {

constexpr int kRate = MixerDevice::kSampleRate;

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

// Opens the file and starts it, as the alarm does.
void start(MixerMediaPlayer &player, const QString &path)
{
    player.setFileName(path);
    QCOMPARE(player.load(), QString());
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

private slots:
    void init() { qputenv("SDL_AUDIODRIVER", "dummy"); }

    void cleanup() { QCOMPARE(Mix_PlayingMusic(), 0); }

    void openRaisesTheMixersMessage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");

        QTest::newRow("empty path") << QString() << QByteArray() << QStringLiteral("Couldn't open ''");
        QTest::newRow("missing file")
            << QStringLiteral("missing.wav") << QByteArray() << QStringLiteral("Couldn't open '%1'");
        QTest::newRow("text named .wav") << QStringLiteral("text.wav") << QByteArray("no sound in here\n")
                                         << QStringLiteral("Unknown WAVE format");
        QTest::newRow("text named .ogg") << QStringLiteral("text.ogg") << QByteArray("no sound in here\n")
                                         << QStringLiteral("Not an Ogg Vorbis audio stream");
    }

    void openRaisesTheMixersMessage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);

        const QString path = name.isEmpty() ? QString() : file(name);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        MixerDevice device;
        MixerMediaPlayer player(device);
        player.setFileName(path);
        QCOMPARE(player.load(), message.contains(u"%1"_qs) ? message.arg(path) : message);
        QVERIFY(!player.isOpen());
        device.closeIfUnused(); // closes only a device nobody holds
        QVERIFY(!device.isOpen());
        // A failed open does not make a refused play raise or sound.
        player.play();
        QCOMPARE(Mix_PlayingMusic(), 0);
    }

    void failedOpenEndsTheEarlierSound()
    {
        MixerDevice device;
        MixerMediaPlayer player(device);
        start(player, toneFile(QStringLiteral("long.wav"), 1000, 2000));
        QCOMPARE(Mix_PlayingMusic(), 1);

        player.setFileName(file(QStringLiteral("gone.wav")));
        QCOMPARE(player.load(), QStringLiteral("Couldn't open '%1'").arg(player.fileName()));
        QCOMPARE(Mix_PlayingMusic(), 0);
        QVERIFY(!player.isOpen());
        device.closeIfUnused(); // closes only a device nobody holds
        QVERIFY(!device.isOpen());
    }

    void withoutAudioDeviceOpenRaisesSdlsMessage()
    {
        qputenv("SDL_AUDIODRIVER", "ziehwart-no-such-driver");
        MixerDevice device;
        MixerMediaPlayer player(device);
        player.setFileName(toneFile(QStringLiteral("fine.wav"), 1000, 100));
        QCOMPARE(player.load(), QStringLiteral("Audio target 'ziehwart-no-such-driver' not available"));
        QVERIFY(!player.isOpen());
    }

    void playWithoutOpenIsDropped()
    {
        MixerDevice device;
        MixerMediaPlayer player(device);
        player.setFileName(toneFile(QStringLiteral("never.wav"), 1000, 100));
        player.play();
        QCOMPARE(Mix_PlayingMusic(), 0);
        QVERIFY(!device.isOpen());
    }

    void playReturnsAtOnceAndSoundsWhileTheCallerSleeps()
    {
        DiskAudio output;
        MixerDevice device;
        MixerMediaPlayer player(device);
        player.setFileName(toneFile(QStringLiteral("tone.wav"), 1000, 500, 20));
        QCOMPARE(player.load(), QString());
        QElapsedTimer timer;
        timer.start();
        player.play();
        const qint64 playMs = timer.elapsed();
        sleepMs(700);
        player.close();
        device.closeIfUnused();

        QVERIFY2(playMs < 50, qPrintable(QString::number(playMs)));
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

        // The first sound is cut short after about 500 ms: its 1000 Hz part
        // lasts some 200 ms of its 1500.
        QTest::newRow("another file")
            << false << ExpectedTones{{600, 198, 202}, {1000, 150, 260}, {400, 298, 302}};
        QTest::newRow("the same file again, from its start")
            << true << ExpectedTones{{600, 198, 202}, {1000, 150, 260}, {600, 198, 202}, {1000, 50, 160}};
    }

    void aSecondPlayEndsTheFirst()
    {
        QFETCH(bool, sameFile);
        QFETCH(ExpectedTones, tones);

        const QString first = markedFile();
        const QString second = sameFile ? first : toneFile(QStringLiteral("second.wav"), 400, 300, 50);
        DiskAudio output;
        MixerDevice device;
        MixerMediaPlayer player(device);
        start(player, first);
        sleepMs(500);
        start(player, second);
        sleepMs(400);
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
            MixerMediaPlayer player(device);
            start(player, toneFile(QStringLiteral("long.wav"), 1000, 2000));
            QCOMPARE(Mix_PlayingMusic(), 1);
            device.closeIfUnused(); // held while it plays
            QVERIFY(device.isOpen());
        }
        QCOMPARE(Mix_PlayingMusic(), 0);
        device.closeIfUnused();
        QVERIFY(!device.isOpen());
    }

    void deviceClosesOnceTheSoundHasEndedAndReopensForTheNextPlay()
    {
        DiskAudio output;
        MixerDevice device(std::chrono::milliseconds(200));
        MixerMediaPlayer player(device);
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
