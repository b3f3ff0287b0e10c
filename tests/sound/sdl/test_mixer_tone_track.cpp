#include "DiskAudio.h"
#include "sound/sdl/MixerDevice.h"
#include "sound/sdl/MixerToneTrack.h"
#include "sound/ToneScheduler.h"
#include "SoundFakes.h"
#include "StderrCapture.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using ToneAnalysis::ToneSegment;

namespace {

constexpr int kRate = MixerFormat::kSampleRate;

// Rounds to the nearest frame: at 44100 Hz, 7 ms is 308.7 frames and gives 309. The product is
// formed in 64 bits, since 32 would overflow from about 49 seconds on.
std::size_t framesFor(int ms)
{
    return std::size_t((std::int64_t(ms) * kRate + 500) / 1000);
}

// The stretches of sound in a recording: a square wave never passes through
// zero, and silence is exactly zero, so these are the tones to the sample.
struct Run {
    std::size_t start;
    std::size_t length;
};

// Relies on toneSample() giving no zero inside a tone, which aSquareWaveFadedInAndOut() checks; a
// single zero would split one tone into two runs. A run that reaches the end of the recording is
// still added, and an empty recording gives no runs.
std::vector<Run> soundRuns(const std::vector<std::int16_t> &mono)
{
    std::vector<Run> runs;
    for (std::size_t i = 0; i < mono.size();) {
        if (mono[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < mono.size() && mono[i] != 0)
            ++i;
        runs.push_back({start, i - start});
    }
    return runs;
}

// How many samples of silence follow the last stretch of sound (none
// without one).
std::size_t silenceAfterTheLastRun(const std::vector<std::int16_t> &mono)
{
    const auto runs = soundRuns(mono);
    return runs.empty() ? 0 : mono.size() - (runs.back().start + runs.back().length);
}

} // namespace

class TestMixerToneTrack : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so a driver name set by one test does not carry
    // over to the next.
    void init() { qputenv("SDL_AUDIODRIVER", "dummy"); }

    // The thread that places the steps comes back up to 60 ms late each
    // time, as on a busy machine: what the device plays is exact all the same.
    void seriesIsExactToTheSampleOnALateThread_data()
    {
        QTest::addColumn<uint>("frequency");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pause");
        QTest::addColumn<int>("count");

        QTest::newRow("4 x 800 Hz 250/250") << 800u << 250 << 250 << 4;
        QTest::newRow("3 x 1000 Hz 100/100") << 1000u << 100 << 100 << 3;
        QTest::newRow("2 x 440 Hz 30/20, shorter than the lead") << 440u << 30 << 20 << 2;
        QTest::newRow("2 x 5000 Hz 7/1200, a long pause") << 5000u << 7 << 1200 << 2;
    }

    void seriesIsExactToTheSampleOnALateThread()
    {
        QFETCH(uint, frequency);
        QFETCH(int, length);
        QFETCH(int, pause);
        QFETCH(int, count);

        DiskAudio output;
        {
            MixerDevice device;
            MixerToneTrack track(device);
            LoopWait wait;
            // bounded(61) yields 0 to 60.
            wait.extraDelay = [] { return QRandomGenerator::global()->bounded(61); };
            ToneScheduler scheduler(wait);
            QVERIFY(track.startTones());
            scheduler.start(track);
            for (int i = 0; i < count; ++i) {
                QVERIFY(scheduler.tone(frequency, length));
                QVERIFY(scheduler.pause(pause));
            }
            QVERIFY(scheduler.finish());
            QCOMPARE(track.queuedMs(), 0u);
            QVERIFY(device.isOpen()); // it lingers
        }
        // The inner scope has destroyed the device by now, lingering or not. Mix_QuerySpec()
        // returns 0 when no audio is open, so the recording is complete before it is read.
        QCOMPARE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);

        const auto mono = output.samples();
        const auto runs = soundRuns(mono);
        QCOMPARE(runs.size(), std::size_t(count));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            QCOMPARE(runs[i].length, framesFor(length));
            // Start-to-start distance shows that lateness adds no gap. Tone and pause are rounded
            // separately, as they are queued: 7/1200 ms gives 309 + 52920 = 53229 frames.
            if (i > 0)
                QCOMPARE(runs[i].start - runs[i - 1].start, framesFor(length) + framesFor(pause));
        }
        const auto tones = ToneAnalysis::findTones(mono, kRate);
        QCOMPARE(tones.size(), std::size_t(count));
        // The 7 ms row is judged by count and length alone; from 30 ms up the frequency must also
        // be within 0.5 percent, which is 4 Hz at 800 Hz.
        if (length >= 30)
            QVERIFY2(std::abs(tones.front().frequencyHz - frequency) <= frequency * 0.005,
                     qPrintable(QString::number(tones.front().frequencyHz)));
    }

    void aSquareWaveFadedInAndOut_data()
    {
        QTest::addColumn<uint>("frequency");
        QTest::addColumn<qulonglong>("totalFrames");

        QTest::newRow("800 Hz, 100 ms") << 800u << 4410ull;
        QTest::newRow("997 Hz, 2 s") << 997u << 88200ull;
        QTest::newRow("20 Hz, 200 ms") << 20u << 8820ull;
        // 309 frames are fewer than two 4 ms fades, so this tone has no stretch that must be at
        // full level.
        QTest::newRow("3000 Hz, 7 ms") << 3000u << 309ull;
    }

    void aSquareWaveFadedInAndOut()
    {
        QFETCH(uint, frequency);
        QFETCH(qulonglong, totalFrames);

        std::vector<std::int16_t> mono;
        for (std::uint64_t n = 0; n < totalFrames; ++n)
            mono.push_back(MixerToneTrack::toneSample(frequency, totalFrames, n));
        constexpr int kFull = MixerToneTrack::kAmplitude;
        QVERIFY(std::abs(mono.front()) < kFull / 20);
        QVERIFY(std::abs(mono.back()) < kFull / 20);
        QVERIFY(std::none_of(mono.begin(), mono.end(), [](std::int16_t s) { return s == 0; }));
        // Comes to 176 frames at 44100 Hz. The loop adds the fade to i instead of subtracting it
        // from the size, which would wrap around in unsigned arithmetic for a shorter tone; with
        // 309 frames it runs zero times.
        const std::size_t fade = 4 * kRate / 1000;
        for (std::size_t i = fade; i + fade < mono.size(); ++i)
            QCOMPARE(int(std::abs(mono[i])), kFull);
        // One millisecond in, at frame 44, the fade must still be below half level, so an abrupt
        // start fails here.
        if (totalFrames > 2 * fade)
            QVERIFY(std::abs(mono[kRate / 1000]) < kFull / 2);
        QVERIFY(std::abs(ToneAnalysis::zeroCrossingFrequency(mono, 0, mono.size(), kRate) - frequency) <
                frequency * 0.01);
    }

    void unplayableFrequenciesAreSilenceOfTheDuration_data()
    {
        QTest::addColumn<uint>("frequency");
        QTest::newRow("0 Hz") << 0u;
        QTest::newRow("half the sample rate") << uint(kRate / 2);
        QTest::newRow("above half the sample rate") << 30000u;
    }

    // The 800 Hz tone marks where the silence ends: it must be the only run. Its start has only a
    // lower bound, because lead-in silence may come before the 150 ms.
    void unplayableFrequenciesAreSilenceOfTheDuration()
    {
        QFETCH(uint, frequency);

        DiskAudio output;
        MixerDevice device;
        MixerToneTrack track(device);
        QVERIFY(track.startTones());
        track.queueTone(frequency, 150);
        track.queueTone(800, 50);
        QTRY_COMPARE_WITH_TIMEOUT(track.queuedMs(), 0u, 5000);
        track.stopTones();
        device.closeIfUnused();

        const auto runs = soundRuns(output.samples());
        QCOMPARE(runs.size(), std::size_t(1));
        QCOMPARE(runs[0].length, framesFor(50));
        QVERIFY(runs[0].start >= framesFor(150));
    }

    // A sound server taking a freshly opened stream on may lose its first
    // milliseconds: they are silence, and the first tone is whole after them.
    void aNewStreamBeginsWithSilenceBeforeTheFirstTone()
    {
        DiskAudio output;
        MixerDevice device;
        MixerToneTrack track(device);
        QVERIFY(track.startTones());
        track.queueTone(800, 100);
        // Frequency 0 serves as the pause, so the second tone starts 100 + 50 = 150 ms after the
        // first, exactly.
        track.queueTone(0, 50);
        track.queueTone(800, 100);
        QTRY_COMPARE_WITH_TIMEOUT(track.queuedMs(), 0u, 5000);
        track.stopTones();
        device.closeIfUnused();

        const auto runs = soundRuns(output.samples());
        QCOMPARE(runs.size(), std::size_t(2));
        QVERIFY2(runs[0].start >= framesFor(MixerToneTrack::kLeadInMs),
                 qPrintable(QString::number(runs[0].start)));
        QCOMPARE(runs[0].length, framesFor(100));
        QCOMPARE(runs[1].start - runs[0].start, framesFor(150));
    }

    // A device that takes nothing (its sound server stopped) holds the
    // series up for a bounded time only, and is said to be silent.
    void aStalledDeviceIsGivenUpAfterItsLimit()
    {
        DiskAudio output;
        MixerDevice device;
        MixerToneTrack track(device);
        StderrCapture stderrCapture;
        QVERIFY(track.startTones());
        track.queueTone(800, 60000);
        // SDL numbers the devices it opens from 2 up, each the lowest number
        // free; the earlier tests closed theirs, so the mixer's, the only one
        // open, is 2.
        constexpr SDL_AudioDeviceID kMixerDevice = 2;
        QCOMPARE(SDL_GetAudioDeviceStatus(kMixerDevice), SDL_AUDIO_PLAYING);
        SDL_PauseAudioDevice(kMixerDevice, 1);
        QElapsedTimer held;
        held.start();
        QTRY_COMPARE_WITH_TIMEOUT(track.queuedMs(), 0u, 20000);
        QVERIFY(held.elapsed() >= MixerToneTrack::kStallLimit.count() - 100);
        QVERIFY(device.takeFailure());
        track.stopTones();
        device.closeIfUnused();
        QVERIFY(stderrCapture.text().endsWith(
            u"\nZieh: Kein Ton (der Soundserver antwortet nicht); der Alarm bleibt stumm.\n"_qs));
    }

    void stoppingDropsWhatIsQueued()
    {
        DiskAudio output;
        MixerDevice device;
        MixerToneTrack track(device);
        QVERIFY(track.startTones());
        track.queueTone(800, 60000);
        // Stopped once the tone is heard.
        QTRY_VERIFY_WITH_TIMEOUT(!soundRuns(output.samples()).empty(), 20000);
        QVERIFY(track.queuedMs() > 50000);
        track.stopTones();
        QCOMPARE(track.queuedMs(), 0u);
        // The device plays on, in silence.
        QTRY_VERIFY_WITH_TIMEOUT(silenceAfterTheLastRun(output.samples()) > framesFor(100), 20000);
        device.closeIfUnused();
        const auto runs = soundRuns(output.samples());
        QCOMPARE(runs.size(), std::size_t(1));
        QVERIFY(runs[0].length < framesFor(1000));
        QVERIFY(output.samples().size() > runs[0].start + runs[0].length);
    }

    void withoutAudioDeviceNothingStarts()
    {
        qputenv("SDL_AUDIODRIVER", "ziehwart-no-such-driver");
        StderrCapture stderrCapture;
        {
            MixerDevice device;
            MixerToneTrack track(device);
            // The second attempt must fail like the first but add no further line to stderr, which
            // the newline count below checks.
            for (int i = 0; i < 2; ++i) {
                QVERIFY(!track.startTones());
                QVERIFY(!device.isOpen());
                QCOMPARE(track.queuedMs(), 0u);
            }
            QVERIFY(device.takeFailure());
            QCOMPARE(device.lastError(),
                     QStringLiteral("Audio target 'ziehwart-no-such-driver' not available"));
        }
        // Said once, on one line.
        const QString said = stderrCapture.text();
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QVERIFY2(said.contains(QStringLiteral("ziehwart-no-such-driver")), qPrintable(said));
    }

    // The device stays open for its linger after the last series, so that a
    // series within it shares the device, and then closes. Watched from the
    // last release on, every few milliseconds: it is still seen open after two
    // thirds of the linger (a lower bound only, which a busy machine cannot
    // break), and closed well before the default linger (the one given is
    // used).
    void deviceStaysOpenForTheLingerThenCloses()
    {
        constexpr std::chrono::milliseconds kLinger{300};
        MixerDevice device(kLinger);
        MixerToneTrack track(device);
        QElapsedTimer sinceRelease;
        for (int series = 0; series < 2; ++series) {
            QVERIFY(track.startTones());
            // The second series finds the device open, and its stream
            // running: no lead-in is needed.
            if (series == 1)
                QCOMPARE(track.queuedMs(), 0u);
            track.queueTone(800, 50);
            QTRY_COMPARE_WITH_TIMEOUT(track.queuedMs(), 0u, 5000);
            track.stopTones();
            sinceRelease.start();
            QVERIFY(device.isOpen());
        }
        qint64 seenOpen = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (!device.isOpen())
                    return true;
                seenOpen = sinceRelease.elapsed();
                return false;
            },
            20000));
        const qint64 closedAfter = sinceRelease.elapsed();
        QVERIFY2(seenOpen >= kLinger.count() * 2 / 3, qPrintable(QString::number(seenOpen)));
        QVERIFY2(closedAfter < MixerDevice::kDefaultLinger.count() * 9 / 10,
                 qPrintable(QString::number(closedAfter)));
        QCOMPARE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
        QCOMPARE(SDL_WasInit(SDL_INIT_AUDIO), Uint32(0));
    }

    void openingTheDeviceLeavesSignalsToTheProgram()
    {
        // SDL installs its own SIGINT/SIGTERM handlers only where the
        // default is in place; so put the default in place first.
        struct sigaction savedInt {
        }, savedTerm{}, dfl{};
        dfl.sa_handler = SIG_DFL;
        sigaction(SIGINT, &dfl, &savedInt);
        sigaction(SIGTERM, &dfl, &savedTerm);

        MixerDevice device;
        QVERIFY(device.acquire());
        struct sigaction nowInt {
        }, nowTerm{};
        // With a null new action, sigaction() only reads the current handler; this happens while
        // the device is still open.
        sigaction(SIGINT, nullptr, &nowInt);
        sigaction(SIGTERM, nullptr, &nowTerm);
        device.release();
        device.closeIfUnused();

        // The earlier handlers go back before the two checks, because a failing QVERIFY returns
        // from the function at once.
        sigaction(SIGINT, &savedInt, nullptr);
        sigaction(SIGTERM, &savedTerm, nullptr);
        QVERIFY(nowInt.sa_handler == SIG_DFL);
        QVERIFY(nowTerm.sa_handler == SIG_DFL);
    }
};

// Provides a QCoreApplication without a GUI, which the event loops in LoopWait, qWait() and the
// QTRY macros need.
QTEST_GUILESS_MAIN(TestMixerToneTrack)
#include "test_mixer_tone_track.moc"
