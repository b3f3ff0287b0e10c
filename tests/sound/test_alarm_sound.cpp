#include "base/AppError.h"
#include "base/QtEventPump.h"
#include "DiskAudio.h"
#include "sound/AlarmSound.h"
#include "sound/SystemClock.h"
#include "SoundFakes.h"
#include "TestSignals.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <ctime>

namespace {

constexpr int kRate = MixerDevice::kSampleRate;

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
    // a wait of 250 ms.
    void defaultSeriesSoundsInRealTimeAtLittleCost()
    {
        DiskAudio output;
        CountingPump events;
        AlarmSound sound(events, {QStringLiteral(ZIEHWART_SOUND_MODULE)});

        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = processCpuMs();
        for (int i = 0; i < 4; ++i) {
            sound.playTone(800, 250);
            sound.waitMilliseconds(250);
        }
        const double cpuMs = processCpuMs() - cpuBefore;
        const qint64 wallMs = wall.elapsed();

        qInfo("series: %lld ms wall clock, %.1f ms CPU (%.2f %% of one core)", wallMs, cpuMs,
              100.0 * cpuMs / wallMs);
        QVERIFY2(wallMs >= 1995 && wallMs <= 2150, qPrintable(QString::number(wallMs)));
        QVERIFY2(cpuMs < 0.05 * wallMs, qPrintable(QString::number(cpuMs)));
        QCOMPARE(events.calls, 0);

        // Still open right after the series, closed once the linger is over.
        QCOMPARE(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
        QTRY_COMPARE_WITH_TIMEOUT(Mix_QuerySpec(nullptr, nullptr, nullptr), 0, 3000);
        QCOMPARE(SDL_WasInit(SDL_INIT_AUDIO), Uint32(0));

        // All four tones are in one recording, so the device stayed open
        // through the series (opening it again starts the file anew).
        const auto tones = output.tones();
        QCOMPARE(tones.size(), std::size_t(4));
        for (std::size_t i = 0; i < tones.size(); ++i) {
            const auto &tone = tones[i];
            const QString what = QStringLiteral("tone %1: at %2 ms, %3 ms, %4 Hz")
                                     .arg(i)
                                     .arg(tone.startMs(kRate))
                                     .arg(tone.lengthMs(kRate))
                                     .arg(tone.frequencyHz);
            qInfo("%s", qPrintable(what));
            QVERIFY2(std::abs(tone.frequencyHz - 800) <= 4, qPrintable(what));
            QVERIFY2(std::abs(tone.lengthMs(kRate) - 250) <= 2, qPrintable(what));
            if (i > 0) {
                const double gap = tone.startMs(kRate) - tones[i - 1].startMs(kRate);
                QVERIFY2(std::abs(gap - 500) <= 25, qPrintable(what));
            }
        }
    }

    void longWaitsServeEventsShortOnesDoNot()
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        QtEventPump events;
        AlarmSound sound(events, {QStringLiteral(ZIEHWART_SOUND_MODULE)});
        int fired = 0;
        QTimer timer;
        timer.setInterval(100);
        connect(&timer, &QTimer::timeout, this, [&fired] { ++fired; });
        timer.start();

        QElapsedTimer wall;
        wall.start();
        // The tick counter counts whole milliseconds: a wait can be up to
        // one short of them on a finer clock.
        sound.waitMilliseconds(1000);
        QVERIFY(wall.elapsed() >= 999);
        QCOMPARE(fired, 0);

        wall.restart();
        sound.waitMilliseconds(1200);
        QVERIFY(wall.elapsed() >= 1199);
        QVERIFY2(fired >= 10, qPrintable(QString::number(fired)));
    }

    void soundFilePlaysWhileTheAlarmSleeps()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gong.wav"));
        auto mono = TestSignals::silence(20, kRate);
        TestSignals::append(mono, TestSignals::sine(700, 300, kRate));
        QVERIFY(TestSignals::writeWav(path.toStdString(), TestSignals::interleave(mono, 2), kRate, 2));

        DiskAudio output;
        QtEventPump events;
        {
            AlarmSound sound(events, {QStringLiteral(ZIEHWART_SOUND_MODULE)});
            QElapsedTimer wall;
            wall.start();
            sound.playSoundFile(path);
            QVERIFY(wall.elapsed() < 50);
            sound.sleep(500);
            QVERIFY(wall.elapsed() >= 500);
            QCOMPARE(Mix_PlayingMusic(), 0);
        }
        QCOMPARE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
        const auto tones = output.tones();
        QCOMPARE(tones.size(), std::size_t(1));
        QVERIFY(std::abs(tones[0].lengthMs(kRate) - 300) <= 2);
        QVERIFY(std::abs(tones[0].frequencyHz - 700) <= 3.5);
    }

    void soundFileErrorsReachTheCaller()
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        QtEventPump events;
        AlarmSound sound(events, {QStringLiteral(ZIEHWART_SOUND_MODULE)});
        QString raised;
        try {
            sound.playSoundFile(QString());
        } catch (const AppError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, u"Es ist keine Klangdatei angegeben"_qs);
    }

    void systemClockCountsMilliseconds()
    {
        SystemClock clock;
        const auto steadyMs = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
        const auto before = steadyMs();
        const std::uint32_t tick = clock.tickCount();
        const auto after = steadyMs();
        QVERIFY(tick == std::uint32_t(before) || tick == std::uint32_t(after));

        const std::uint32_t start = clock.tickCount();
        clock.sleep(40);
        const std::uint32_t elapsed = clock.tickCount() - start;
        QVERIFY2(elapsed >= 40 && elapsed < 100, qPrintable(QString::number(elapsed)));
    }
};

QTEST_GUILESS_MAIN(TestAlarmSound)
#include "test_alarm_sound.moc"
