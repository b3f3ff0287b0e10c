/*
 * Checks that SdlToneService plays tones of the right pitch, length and level through a
 * MixerDevice, and still takes the right time when there is nothing to hear. Several tests record
 * the output with DiskAudio: they beep, close the device, then read the samples back and measure
 * them. Others watch the device's open state, the clock's sleeps, stderr or the signal handlers.
 * The environment variable that names the SDL driver is shared by the whole process, so it is set
 * afresh before every test.
 */
#include "DiskAudio.h"
#include "sound/sdl/MixerDevice.h"
#include "sound/sdl/SdlToneService.h"
#include "sound/SystemClock.h"
#include "SoundFakes.h"
#include "StderrCapture.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using ToneAnalysis::ToneSegment;

namespace {

constexpr int kRate = MixerDevice::kSampleRate;

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row and picks up its values with QFETCH.
class TestBeepService : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and row, so a driver name put in place by one
    // test, such as the unknown driver further down, is gone again for the next.
    void init() { qputenv("SDL_AUDIODRIVER", "dummy"); }

    void rendersASquareWaveOfExactLength_data()
    {
        QTest::addColumn<uint>("frequency");
        QTest::addColumn<uint>("duration");

        QTest::newRow("800 Hz, 250 ms") << 800u << 250u;
        QTest::newRow("440 Hz, 100 ms") << 440u << 100u;
        QTest::newRow("20 Hz, 200 ms") << 20u << 200u;
        QTest::newRow("5000 Hz, 50 ms") << 5000u << 50u;
        QTest::newRow("1000 Hz, 1500 ms") << 1000u << 1500u;
        QTest::newRow("3000 Hz, 7 ms") << 3000u << 7u;
    }

    void rendersASquareWaveOfExactLength()
    {
        QFETCH(uint, frequency);
        QFETCH(uint, duration);

        DiskAudio output;
        SystemClock clock;
        MixerDevice device;
        SdlToneService service(device, clock);
        service.beep(frequency, duration);
        QVERIFY(device.isOpen());
        // The beep leaves the device open, so it is closed explicitly before the recording is
        // read.
        device.closeIfUnused();
        QVERIFY(!device.isOpen());

        const auto samples = output.samples();
        const auto tones = ToneAnalysis::findTones(samples, kRate);
        QCOMPARE(tones.size(), std::size_t(1));
        const ToneSegment &tone = tones.front();
        QVERIFY2(std::abs(tone.lengthMs(kRate) - duration) <= 2.0,
                 qPrintable(QString::number(tone.lengthMs(kRate))));
        // Half a percent either way: 4 Hz at 800 Hz, but only 0.1 Hz at 20 Hz.
        QVERIFY2(std::abs(tone.frequencyHz - frequency) <= frequency * 0.005,
                 qPrintable(QString::number(tone.frequencyHz)));

        // A square wave: away from the fades every sample is at full level.
        const std::size_t fade = 4 * kRate / 1000;
        // At 44100 Hz a fade is 176 frames. A tone of 7 ms has about 308 frames, less than two
        // fades, so the loop has nothing to check in that row.
        for (std::size_t i = tone.startFrame + fade; i + fade < tone.endFrame; ++i)
            QCOMPARE(int(std::abs(samples[i])), int(SdlToneService::kAmplitude));
    }

    void fadesInAndOut()
    {
        DiskAudio output;
        SystemClock clock;
        MixerDevice device;
        SdlToneService service(device, clock);
        service.beep(800, 100);
        device.closeIfUnused();

        const auto samples = output.samples();
        std::size_t first = 0;
        // The bound keeps an all-silent recording from running past the end; first and last then
        // meet and the length below is 0.
        while (first < samples.size() && samples[first] == 0)
            ++first;
        std::size_t last = samples.size();
        while (last > first && samples[last - 1] == 0)
            --last;
        // 100 ms at 44100 Hz are 4410 frames. Zeros were trimmed at both ends, so the count also
        // demands that the tone starts and stops on samples that are quiet but not zero.
        QCOMPARE(last - first, std::size_t(4410));
        // The first and last samples are quiet; full level comes after the fade.
        QVERIFY(std::abs(samples[first]) < SdlToneService::kAmplitude / 20);
        QVERIFY(std::abs(samples[last - 1]) < SdlToneService::kAmplitude / 20);
        // One millisecond in is sample 44, still below half level; 4 ms in is sample 176, where
        // the level must be full.
        QVERIFY(std::abs(samples[first + kRate / 1000]) < SdlToneService::kAmplitude / 2);
        QCOMPARE(int(std::abs(samples[first + 4 * kRate / 1000])), int(SdlToneService::kAmplitude));
    }

    void piecesOfALongToneJoinSeamlessly_data()
    {
        QTest::addColumn<uint>("frequency");
        QTest::addColumn<qulonglong>("totalFrames");
        QTest::addColumn<qulonglong>("split");

        // A period of 800 Hz is 55.125 frames, so frame 12345 falls inside one, while 44100 frames
        // hold exactly 997 periods of 997 Hz. In the last row the split lies 50 frames before the
        // end, within the fade of 176 frames.
        QTest::newRow("800 Hz, split mid-period") << 800u << 20000ull << 12345ull;
        QTest::newRow("997 Hz, split on a period") << 997u << 88200ull << 44100ull;
        QTest::newRow("split inside the closing fade") << 440u << 10000ull << 9950ull;
    }

    void piecesOfALongToneJoinSeamlessly()
    {
        QFETCH(uint, frequency);
        QFETCH(qulonglong, totalFrames);
        QFETCH(qulonglong, split);

        const auto whole = SdlToneService::renderTone(frequency, totalFrames, 0, totalFrames);
        // Each piece is given the length of the whole tone and its own starting frame. That lets
        // it continue the wave in mid-period and place the closing fade at the tone's end instead
        // of the piece's.
        auto joined = SdlToneService::renderTone(frequency, totalFrames, 0, split);
        const auto rest = SdlToneService::renderTone(frequency, totalFrames, split, totalFrames - split);
        joined.insert(joined.end(), rest.begin(), rest.end());
        // Exact equality, sample by sample: a phase or a fade that started over at the split would
        // show as a difference.
        QVERIFY(joined == whole);

        // Faded at the tone's two ends only, and the pitch kept throughout.
        const auto mono = ToneAnalysis::mixDown(whole, MixerDevice::kChannels);
        QVERIFY(std::abs(mono.front()) < SdlToneService::kAmplitude / 20);
        QVERIFY(std::abs(mono.back()) < SdlToneService::kAmplitude / 20);
        const std::size_t fade = 4 * kRate / 1000;
        for (std::size_t i = fade; i + fade < mono.size(); ++i)
            QCOMPARE(int(std::abs(mono[i])), int(SdlToneService::kAmplitude));
        QVERIFY(std::abs(ToneAnalysis::zeroCrossingFrequency(mono, 0, mono.size(), kRate) - frequency) <
                frequency * 0.001);
    }

    void unplayableFrequenciesAreSilenceOfTheDuration_data()
    {
        QTest::addColumn<uint>("frequency");
        QTest::newRow("0 Hz") << 0u;
        // Half the sample rate is the limit itself and already counts as unplayable.
        QTest::newRow("half the sample rate") << uint(kRate / 2);
        QTest::newRow("above half the sample rate") << 30000u;
    }

    void unplayableFrequenciesAreSilenceOfTheDuration()
    {
        QFETCH(uint, frequency);

        DiskAudio output;
        SystemClock clock;
        MixerDevice device;
        SdlToneService service(device, clock);
        QElapsedTimer timer;
        timer.start();
        service.beep(frequency, 150);
        const qint64 elapsed = timer.elapsed();
        device.closeIfUnused();

        QVERIFY2(elapsed >= 149 && elapsed < 250, qPrintable(QString::number(elapsed)));
        const auto samples = output.samples();
        // The silence has to go through the device as well, not just be waited out. The length
        // also matters for the next check, since all_of holds for an empty range.
        QVERIFY(DiskAudio::ms(samples.size()) >= 149);
        QVERIFY(std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; }));
    }

    void zeroDurationReturnsWithoutOpeningTheDevice()
    {
        FakeClock clock;
        MixerDevice device;
        SdlToneService service(device, clock);
        service.beep(800, 0);
        QVERIFY(!device.isOpen());
        // Mix_QuerySpec returns how many times the audio device has been opened, so 0 confirms the
        // closed state from SDL_mixer's side.
        QCOMPARE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
        QVERIFY(clock.sleeps.empty());
    }

    void withoutAudioDeviceToneStillLastsItsDuration()
    {
        qputenv("SDL_AUDIODRIVER", "ziehwart-no-such-driver");
        SystemClock clock;
        StderrCapture stderrCapture;
        {
            MixerDevice device;
            SdlToneService service(device, clock);
            // The second round shows that a failed opening leaves the service usable: it fails
            // again, lasts 200 ms again and adds no second message.
            for (int i = 0; i < 2; ++i) {
                QElapsedTimer timer;
                timer.start();
                service.beep(800, 200);
                const qint64 elapsed = timer.elapsed();
                QVERIFY2(elapsed >= 199 && elapsed < 300, qPrintable(QString::number(elapsed)));
                QVERIFY(!device.isOpen());
                // A use taken for the attempt must be given back, or the device would go on
                // counting a user it does not have.
                QCOMPARE(device.users(), 0);
            }
            QCOMPARE(device.lastError(),
                     QStringLiteral("Audio target 'ziehwart-no-such-driver' not available"));
        }
        // Said once, on one line.
        const QString said = stderrCapture.text();
        // Counted after the service and the device are destroyed, so a line written by their
        // destructors would be noticed too.
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QVERIFY2(said.contains(QStringLiteral("ziehwart-no-such-driver")), qPrintable(said));
    }

    void withoutAudioDeviceFakeTimeIsExact()
    {
        qputenv("SDL_AUDIODRIVER", "ziehwart-no-such-driver");
        FakeClock clock;
        MixerDevice device;
        SdlToneService service(device, clock);
        StderrCapture quiet;
        service.beep(800, 4321);
        // One sleep of the full duration, not a series of slices. The braces make a vector of one
        // element, not of 4321 elements.
        QCOMPARE(clock.sleeps, std::vector<std::uint32_t>{4321});
    }

    void deviceStaysOpenForTheLingerThenCloses()
    {
        SystemClock clock;
        MixerDevice device(std::chrono::milliseconds(300));
        SdlToneService service(device, clock);
        service.beep(800, 50);
        QVERIFY(device.isOpen());
        QCOMPARE(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
        QTest::qWait(150);
        // A tone within the linger finds the device still open.
        QVERIFY(device.isOpen());
        // The second tone must start the linger anew. Counted from the first one, 150 + 50 + 200
        // ms would be past the 300 ms and the device would be closed after the next wait.
        service.beep(800, 50);
        QTest::qWait(200);
        QVERIFY(device.isOpen());
        // No call to closeIfUnused here: the device has to close by itself while the test keeps
        // the event loop running.
        QTRY_VERIFY_WITH_TIMEOUT(!device.isOpen(), 1000);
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
        sigaction(SIGINT, nullptr, &nowInt);
        sigaction(SIGTERM, nullptr, &nowTerm);
        device.release();
        device.closeIfUnused();

        // The saved handlers go back before the two checks, because a failing QVERIFY leaves the
        // function at once.
        sigaction(SIGINT, &savedInt, nullptr);
        sigaction(SIGTERM, &savedTerm, nullptr);
        QVERIFY(nowInt.sa_handler == SIG_DFL);
        QVERIFY(nowTerm.sa_handler == SIG_DFL);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included after it.
QTEST_GUILESS_MAIN(TestBeepService)
#include "test_sdl_tone_service.moc"
