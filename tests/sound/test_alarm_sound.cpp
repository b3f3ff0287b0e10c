#include "base/AppError.h"
#include "DiskAudio.h"
#include "FakeSoundBackend.h"
#include "ProcessMaps.h"
#include "sound/AlarmSound.h"
#include "SoundFakes.h"
#include "StderrCapture.h"
#include "TestSignals.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

constexpr int kRate = MixerFormat::kSampleRate;

// Reads the CPU time used by the whole process, every thread included, so work done on an audio
// thread counts too. Seconds and nanoseconds become one figure: 1 s and 500000000 ns give 1500 ms.
double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

} // namespace

class TestAlarmSound : public QObject {
    Q_OBJECT

private slots:
    // The alarm's default series: 4 tones of 800 Hz, 250 ms, each followed by
    // a pause of 250 ms, placed on the audio stream's clock.
    void defaultSeriesSoundsExactlyAtLittleCost()
    {
        DiskAudio output;
        LoopWait wait;
        AlarmSound sound(wait, {QStringLiteral(ZIEHWART_SOUND_MODULE)});
        // The module comes with the first tone, not with the alarm sound
        // (this is the first test of the run to load it).
        const QByteArray moduleName = QFileInfo(QStringLiteral(ZIEHWART_SOUND_MODULE)).fileName().toUtf8();
        QVERIFY(!ProcessMaps::contains(moduleName));

        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = processCpuMs();
        for (int i = 0; i < 4; ++i) {
            QVERIFY(sound.playTone(800, 250));
            QVERIFY(sound.waitMilliseconds(250));
        }
        // Both clocks are read only after finishTones, so whatever is left of the series when the
        // loop ends is still part of the measured time.
        QVERIFY(sound.finishTones());
        const double cpuMs = processCpuMs() - cpuBefore;
        const qint64 wallMs = wall.elapsed();
        QVERIFY(ProcessMaps::contains(moduleName));
        QVERIFY(!sound.takeSoundFailure());

        qInfo("series: %lld ms wall clock, %.1f ms CPU (%.2f %% of one core)", wallMs, cpuMs,
              100.0 * cpuMs / wallMs);
        // A sanity bound only: the timing itself is checked on the samples.
        QVERIFY2(wallMs >= 1900 && wallMs <= 10000, qPrintable(QString::number(wallMs)));
        // At most a tenth of one core, or 200 ms of CPU for a series of 2000 ms. Waiting in a busy
        // loop would go far beyond that.
        QVERIFY2(cpuMs < 0.1 * wallMs, qPrintable(QString::number(cpuMs)));
        // No user input during the tones and the short pauses.
        QVERIFY(!wait.withInput.empty());
        // none_of also holds for an empty list, hence the check before it that there were waits at
        // all.
        QVERIFY(std::none_of(wait.withInput.begin(), wait.withInput.end(), [](bool input) { return input; }));

        // Still open right after the series, closed once the linger is over.
        QCOMPARE(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
        // QTRY keeps the event loop running while it polls, so the device can close on its own.
        // The recording is read only after that.
        QTRY_COMPARE_WITH_TIMEOUT(Mix_QuerySpec(nullptr, nullptr, nullptr), 0, 5000);
        QCOMPARE(SDL_WasInit(SDL_INIT_AUDIO), Uint32(0));

        const auto tones = output.tones();
        QCOMPARE(tones.size(), std::size_t(4));
        for (std::size_t i = 0; i < tones.size(); ++i) {
            const auto &tone = tones[i];
            const QString what = QStringLiteral("tone %1: at %2 ms, %3 ms, %4 Hz")
                                     .arg(i)
                                     .arg(tone.startMs(kRate))
                                     .arg(tone.lengthMs(kRate))
                                     .arg(tone.frequencyHz);
            QVERIFY2(std::abs(tone.frequencyHz - 800) <= 4, qPrintable(what));
            QVERIFY2(std::abs(tone.lengthMs(kRate) - 250) <= 2, qPrintable(what));
            if (i > 0) {
                const double gap = tone.startMs(kRate) - tones[i - 1].startMs(kRate);
                // Starts lie 250 + 250 ms apart to within 0.1 ms, which is about 4 frames at 44100
                // Hz. The bound is much tighter than the 2 ms allowed for a tone's length, because
                // an error in the spacing would be heard as an uneven rhythm.
                QVERIFY2(std::abs(gap - 500) <= 0.1, qPrintable(what));
            }
        }
    }

    void userInputOnlyInPausesOverASecond_data()
    {
        QTest::addColumn<int>("pause");
        QTest::addColumn<bool>("input");
        // Exactly 1000 ms still counts as a short pause; only a longer one lets user input in.
        QTest::newRow("1000 ms") << 1000 << false;
        QTest::newRow("1200 ms") << 1200 << true;
    }

    void userInputOnlyInPausesOverASecond()
    {
        QFETCH(int, pause);
        QFETCH(bool, input);

        qputenv("SDL_AUDIODRIVER", "dummy");
        LoopWait wait;
        AlarmSound sound(wait, {QStringLiteral(ZIEHWART_SOUND_MODULE)});
        int fired = 0;
        QTimer timer;
        timer.setInterval(100);
        // Counts how often the event loop gets to serve a timer during the tone and the pause. For
        // the 1200 ms pause at least 10 firings are demanded.
        connect(&timer, &QTimer::timeout, this, [&fired] { ++fired; });
        timer.start();

        QElapsedTimer wall;
        wall.start();
        QVERIFY(sound.playTone(800, 50));
        // withInput grows as waits are made, so the two sizes taken here and after the pause cut
        // it into three stretches: tone, pause and finishing.
        const std::size_t toneWaits = wait.withInput.size();
        QVERIFY(sound.waitMilliseconds(pause));
        const std::size_t pauseWaits = wait.withInput.size();
        // Without a wait in the pause its stretch would be empty and the checks on it would prove
        // nothing.
        QVERIFY(pauseWaits > toneWaits);
        QVERIFY(sound.finishTones());
        QVERIFY(wall.elapsed() >= pause);
        // Timers go on all the while; user input only in the long pause, from
        // the end of the tone before it on.
        QVERIFY2(fired >= pause / 100 - 2, qPrintable(QString::number(fired)));
        const auto &steps = wait.withInput;
        QVERIFY(std::none_of(steps.begin(), steps.begin() + toneWaits, [](bool on) { return on; }));
        QVERIFY(std::none_of(steps.begin() + pauseWaits, steps.end(), [](bool on) { return on; }));
        // Input may come on partway through the pause but must then stay on. If it never comes on,
        // find returns the end of the stretch, the all_of after it covers nothing, and the last
        // comparison expects false.
        const auto firstOn = std::find(steps.begin() + toneWaits, steps.begin() + pauseWaits, true);
        QVERIFY(std::all_of(firstOn, steps.begin() + pauseWaits, [](bool on) { return on; }));
        QCOMPARE(firstOn != steps.begin() + pauseWaits, input);
    }

    void aProgramEndingEndsTheToneAtOnce()
    {
        DiskAudio output;
        LoopWait wait;
        AlarmSound sound(wait, {QStringLiteral(ZIEHWART_SOUND_MODULE)});
        // The shot can fire only while playTone lets the event loop run, so the test also shows
        // that a long tone does not hold up timers.
        QTimer::singleShot(300, this, [&wait] { wait.ending = true; });
        QElapsedTimer wall;
        wall.start();
        // The tone would last 100 s, so a return within 5 s means that it was cut short. False
        // tells the caller that the program is ending.
        QVERIFY(!sound.playTone(800, 100000));
        QVERIFY2(wall.elapsed() < 5000, qPrintable(QString::number(wall.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(Mix_QuerySpec(nullptr, nullptr, nullptr), 0, 5000);
        // The tone was cut off: it sounded only until the end.
        const auto tones = output.tones();
        QCOMPARE(tones.size(), std::size_t(1));
        QVERIFY2(tones[0].lengthMs(kRate) < 1000, qPrintable(QString::number(tones[0].lengthMs(kRate))));
    }

    void withoutTheModuleTheRhythmKeepsTimeInSilence()
    {
        LoopWait wait;
        // Nothing can be loaded from this path. The tone and the pause must still succeed and take
        // their 200 ms apiece.
        AlarmSound sound(wait, {QStringLiteral("/nonexistent/zieh-sound.so")});
        QElapsedTimer wall;
        wall.start();
        QVERIFY(sound.playTone(800, 200));
        QVERIFY(sound.waitMilliseconds(200));
        QVERIFY(sound.finishTones());
        QVERIFY2(wall.elapsed() >= 395, qPrintable(QString::number(wall.elapsed())));
        QVERIFY(sound.takeSoundFailure());
        // Taking the failure clears it, so the same failure is not reported a second time.
        QVERIFY(!sound.takeSoundFailure());
    }

    void soundFilePlaysWhileTheAlarmHoldsStill()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gong.wav"));
        auto mono = TestSignals::silence(20, kRate);
        TestSignals::append(mono, TestSignals::sine(700, 300, kRate));
        QVERIFY(TestSignals::writeWav(path.toStdString(), TestSignals::interleave(mono, 2), kRate, 2));

        DiskAudio output;
        LoopWait events;
        {
            AlarmSound sound(events, {QStringLiteral(ZIEHWART_SOUND_MODULE)});
            QElapsedTimer wall;
            wall.start();
            sound.playSoundFile(path);
            // At once: the file still plays, and the call waited for nothing.
            QVERIFY(Mix_Playing(-1) > 0);
            QVERIFY(events.withInput.empty());
            QVERIFY(sound.holdStill(500));
            QVERIFY(wall.elapsed() >= 500);
            QCOMPARE(events.withInput, std::vector<bool>{false});
            QCOMPARE(playingChannels(), 0);
        }
        QCOMPARE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
        const auto tones = output.tones();
        QCOMPARE(tones.size(), std::size_t(1));
        QVERIFY(std::abs(tones[0].lengthMs(kRate) - 300) <= 2);
        QVERIFY(std::abs(tones[0].frequencyHz - 700) <= 3.5);
    }

    // The stillness after the sound waits on the event loop: timers and a
    // close come through, user input does not, and a program that is ending
    // ends it.
    void holdingStillDeliversEventsButNoUserInput_data()
    {
        QTest::addColumn<bool>("ending");
        QTest::newRow("held to its end") << false;
        QTest::newRow("the program ends meanwhile") << true;
    }

    void holdingStillDeliversEventsButNoUserInput()
    {
        QFETCH(bool, ending);
        LoopWait events;
        AlarmSound sound(events, {QStringLiteral("/nonexistent/zieh-sound.so")});
        int fired = 0;
        QTimer timer;
        timer.setInterval(50);
        // Runs inside holdStill's wait. In the second row it makes the program look as if it were
        // ending, which holdStill must report by returning false.
        connect(&timer, &QTimer::timeout, this, [&] {
            ++fired;
            events.ending = ending;
        });
        timer.start();
        StderrCapture stderrCapture;
        QCOMPARE(sound.holdStill(300), !ending);
        QVERIFY2(fired >= 2, qPrintable(QString::number(fired)));
        QCOMPARE(events.withInput, std::vector<bool>{false});
        // Holding still needs no sound: the missing module is not looked for.
        QCOMPARE(stderrCapture.text(), QString());
    }

    void soundFileErrorsReachTheCaller()
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        LoopWait events;
        AlarmSound sound(events, {QStringLiteral(ZIEHWART_SOUND_MODULE)});
        QString raised;
        try {
            // An empty path must raise an error. If nothing is thrown, raised stays empty and the
            // comparison below fails.
            sound.playSoundFile(QString());
        } catch (const AppError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, u"Es ist keine Klangdatei angegeben"_qs);
    }

    // What the alarm makes of what the audio device does, through a module
    // whose backend does as it is told: a tone, a pause, a sound file.
    void whatTheDeviceDoesReachesTheAlarm_data()
    {
        QTest::addColumn<bool>("refuses");       // the device's tone stream does not start
        QTest::addColumn<QString>("fileError");  // the media layer's message for the file
        QTest::addColumn<bool>("deviceFailure"); // the device could not be heard meanwhile
        QTest::addColumn<bool>("unheard");
        const QString cannotOpen = u"Die Klangdatei /tmp/gong.ogg lässt sich nicht öffnen"_qs;
        QTest::newRow("tones do not start") << true << QString() << false << true;
        QTest::newRow("file cannot be opened") << false << cannotOpen << false << false;
        QTest::newRow("device fails meanwhile") << false << QString() << true << true;
        QTest::newRow("all heard") << false << QString() << false << false;
    }

    void whatTheDeviceDoesReachesTheAlarm()
    {
        QFETCH(bool, refuses);
        QFETCH(QString, fileError);
        QFETCH(bool, deviceFailure);
        QFETCH(bool, unheard);
        const auto controlsOf = reinterpret_cast<FakeBackendControlsFunction>(
            QLibrary::resolve(QStringLiteral(FAKE_SOUND_MODULE), FAKE_BACKEND_CONTROLS));
        QVERIFY(controlsOf);
        FakeBackendControls &device = *controlsOf();
        device = FakeBackendControls{};
        device.tones.refuses = refuses;
        device.fileError = fileError;
        device.failure = deviceFailure;

        // The device takes at most a slice of tones in each wait, as in time.
        LoopWait wait;
        wait.extraDelay = [&device] {
            device.tones.take(ToneScheduler::kSliceMs);
            return 0;
        };
        AlarmSound sound(wait, {QStringLiteral(FAKE_SOUND_MODULE)});
        QElapsedTimer wall;
        wall.start();
        QVERIFY(sound.playTone(800, 200));
        QVERIFY(sound.waitMilliseconds(200));
        QVERIFY(sound.finishTones());
        // Heard on the device's stream, or in silence in the same rhythm.
        using Placed = FakeToneStream::Placed;
        const std::vector<Placed> series{{800, 200}, {0, 200}};
        QCOMPARE(device.tones.placed, refuses ? std::vector<Placed>{} : series);
        QCOMPARE(device.tones.running, false);
        QVERIFY2(wall.elapsed() >= 380 && wall.elapsed() < 10000,
                 qPrintable(QString::number(wall.elapsed())));

        const QString path = u"/tmp/gong.ogg"_qs;
        QString raised;
        try {
            sound.playSoundFile(path);
        } catch (const AppError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, fileError);
        QCOMPARE(device.played, fileError.isEmpty() ? QStringList{path} : QStringList{});
        // Said once.
        QCOMPARE(sound.takeSoundFailure(), unheard);
        QVERIFY(!sound.takeSoundFailure());
    }
};

// The guiless main creates a QCoreApplication, which gives the timers and waits above an event
// loop without needing a display.
QTEST_GUILESS_MAIN(TestAlarmSound)
#include "test_alarm_sound.moc"
