/*
 * Checks how ToneScheduler turns tone and pause calls into steps queued on a stream, and how
 * SilentToneStream counts queued sound down against a boot clock. Most tests run the scheduler on
 * a FakeToneStream with a RecordingWait, then compare what was placed, what is still queued and
 * how the waits were made. A scheduler needs start with a stream before its first step; finish, or
 * a wait that reports the program's end, closes the series. The last test joins scheduler and
 * silent stream through a wait that moves the clock on.
 */
#include "FakeBootClock.h"
#include "sound/SilentToneStream.h"
#include "sound/ToneScheduler.h"
#include "SoundFakes.h"

#include <QTest>

#include <algorithm>

using Placed = FakeToneStream::Placed;
using namespace std::chrono_literals;

class TestToneScheduler : public QObject {
    Q_OBJECT

private slots:
    void stepsArePlacedBackToBackWithTheLeadLeft_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pause");
        QTest::addColumn<bool>("inputInPause");

        QTest::newRow("800 Hz 250/250") << 250 << 250 << false;
        QTest::newRow("pause of exactly 1000 ms") << 100 << 1000 << false;
        // One millisecond past the row above: user input is expected from 1001 ms on, not yet at
        // 1000.
        QTest::newRow("pause of 1001 ms") << 100 << 1001 << true;
        QTest::newRow("tone shorter than the lead") << 40 << 3000 << true;
        QTest::newRow("tone longer than the lead, long pause") << 1000 << 3000 << true;
        QTest::newRow("long tone, no pause") << 100000 << 0 << false;
    }

    void stepsArePlacedBackToBackWithTheLeadLeft()
    {
        QFETCH(int, length);
        QFETCH(int, pause);
        QFETCH(bool, inputInPause);

        FakeToneStream stream;
        RecordingWait wait(stream);
        ToneScheduler scheduler(wait);
        stream.startTones();
        scheduler.start(stream);

        QVERIFY(scheduler.tone(800, length));
        // Returned while the end of the tone is still queued, so that the
        // pause can follow it without a gap.
        QCOMPARE(stream.queued, std::min<std::uint32_t>(length, ToneScheduler::kLeadMs));
        // Splits the recorded waits: those below this index were made by tone(), the later ones by
        // pause().
        const std::size_t toneWaits = wait.calls.size();
        QVERIFY(scheduler.pause(pause));
        // The pause adds to what the tone left, and is waited down to the lead again. With no
        // pause the long tone's remainder stays as it was.
        QCOMPARE(stream.queued,
                 std::min<std::uint32_t>(std::min<std::uint32_t>(length, ToneScheduler::kLeadMs) + pause,
                                         ToneScheduler::kLeadMs));

        std::vector<Placed> expected{{800, std::uint32_t(length)}};
        // A pause of 0 places no step, so the last row expects the tone alone.
        if (pause > 0)
            expected.push_back({0, std::uint32_t(pause)});
        QVERIFY(stream.placed == expected);

        // User input only in a long pause, and only once the tone before it
        // has been played to its end.
        bool inputSeen = false;
        for (std::size_t i = 0; i < wait.calls.size(); ++i) {
            const auto &call = wait.calls[i];
            QVERIFY2(call.ms >= 1 && call.ms <= ToneScheduler::kSliceMs,
                     qPrintable(QString::number(call.ms)));
            // The pause lies behind the tone in the queue, so some tone is left while more than
            // the pause is queued. With 40 and 3000 the queue can hold 3040, and a wait begun
            // above 3000 must not take input.
            const bool pauseOnly = i >= toneWaits && call.queuedBefore <= std::uint32_t(pause);
            QCOMPARE(call.userInput, pauseOnly && inputInPause);
            inputSeen = inputSeen || call.userInput;
        }
        // The loop would also pass if no wait ever reached the pause alone; this demands at least
        // one wait with input in the long pauses.
        QCOMPARE(inputSeen, inputInPause);

        // finish() plays out the lead that the steps left queued, so it has to wait at least once,
        // and does so without user input even after a long pause.
        QVERIFY(scheduler.finish());
        QCOMPARE(stream.queued, 0u);
        QCOMPARE(stream.stops, 1);
        QVERIFY(!scheduler.isRunning());
        QVERIFY(!wait.calls.back().userInput);
    }

    void aLateThreadStillPlacesEveryStep()
    {
        // The thread comes back 30 ms later than asked each time: the steps
        // are still placed in order, each before the stream runs dry.
        FakeToneStream stream;
        RecordingWait wait(stream, 30);
        ToneScheduler scheduler(wait);
        stream.startTones();
        scheduler.start(stream);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(scheduler.tone(1000, 100));
            // An empty queue here would be an audible gap before the next step.
            QVERIFY(stream.queued > 0);
            QVERIFY(scheduler.pause(100));
            QVERIFY(stream.queued > 0);
        }
        QCOMPARE(stream.placed.size(), std::size_t(6));
    }

    // Zero and negative lengths count as success, with no step and no wait. Taken as unsigned
    // 32-bit, -2147483647 would be a pause of 2147483649 ms.
    void nothingIsPlacedForNoLength()
    {
        FakeToneStream stream;
        RecordingWait wait(stream);
        ToneScheduler scheduler(wait);
        scheduler.start(stream);
        for (const int duration : {0, -1, -5})
            QVERIFY(scheduler.tone(800, duration));
        for (const int ms : {0, -1, -2147483647})
            QVERIFY(scheduler.pause(ms));
        QVERIFY(stream.placed.empty());
        QVERIFY(wait.calls.empty());
    }

    void aProgramEndingStopsTheSeriesAtOnce_data()
    {
        QTest::addColumn<bool>("inTone");
        QTest::newRow("during a tone") << true;
        QTest::newRow("during a pause") << false;
    }

    void aProgramEndingStopsTheSeriesAtOnce()
    {
        QFETCH(bool, inTone);

        FakeToneStream stream;
        RecordingWait wait(stream);
        ToneScheduler scheduler(wait);
        stream.startTones();
        scheduler.start(stream);
        // Set anew at each wait, so only the second one reports the end.
        wait.onWait = [&] { wait.ending = wait.calls.size() == 2; };

        // The long tone lasts beyond two waits; the 100 ms tone returns before the second, which
        // then falls in the pause.
        const bool toneOver = scheduler.tone(800, inTone ? 100000 : 100);
        const bool pauseOver = toneOver && scheduler.pause(2147483647);
        QCOMPARE(toneOver, !inTone);
        QVERIFY(!pauseOver);
        // Ended on the second wait, and what was queued is dropped.
        QCOMPARE(wait.calls.size(), std::size_t(2));
        QCOMPARE(stream.stops, 1);
        QCOMPARE(stream.queued, 0u);
        QVERIFY(!scheduler.isRunning());
        // With the series already ended, finish() succeeds and does not stop the stream a second
        // time.
        QVERIFY(scheduler.finish());
        QCOMPARE(stream.stops, 1);
    }

    void startingAgainStopsTheSeriesBefore()
    {
        FakeToneStream first;
        FakeToneStream second;
        RecordingWait wait(first);
        ToneScheduler scheduler(wait);
        scheduler.start(first);
        scheduler.start(second);
        QCOMPARE(first.stops, 1);
        QCOMPARE(second.stops, 0);
    }

    void silentStreamTakesSoundAtTheClocksPace_data()
    {
        QTest::addColumn<qint64>("startMs");
        QTest::newRow("from 0") << qint64(0);
        // 50 days are 4320000000 ms, above the 32-bit limit of 4294967295. The first factor is
        // qint64 so that the product itself does not overflow int.
        QTest::newRow("after 50 days, past a 32-bit counter's wrap") << qint64(50) * 24 * 3600 * 1000;
    }

    void silentStreamTakesSoundAtTheClocksPace()
    {
        QFETCH(qint64, startMs);

        FakeBootClock clock;
        clock.now = std::chrono::milliseconds(startMs);
        SilentToneStream stream(clock);
        QCOMPARE(stream.queuedMs(), 0u);
        QVERIFY(stream.startTones());
        stream.queueTone(800, 250);
        QCOMPARE(stream.queuedMs(), 250u);
        clock.now += 100ms;
        QCOMPARE(stream.queuedMs(), 150u);
        stream.queueTone(0, 250); // right after the tone
        QCOMPARE(stream.queuedMs(), 400u);
        // Only 400 ms were left, so the count stops at 0 and the 600 ms beyond are not charged to
        // the next tone.
        clock.now += 1000ms;
        QCOMPARE(stream.queuedMs(), 0u);
        stream.queueTone(800, 100); // after a dry spell: from now
        QCOMPARE(stream.queuedMs(), 100u);
        stream.stopTones();
        QCOMPARE(stream.queuedMs(), 0u);
    }

    void silentStreamUnderTheRhythmKeepsTime()
    {
        FakeBootClock clock;
        SilentToneStream stream(clock);
        // Moves the clock by exactly the time asked, so the clock's final reading is the sum of
        // all waits.
        struct ClockWait : IAlarmWait {
            FakeBootClock &clock;
            explicit ClockWait(FakeBootClock &c) : clock(c) {}
            bool wait(std::uint32_t ms, bool) override
            {
                clock.now += std::chrono::milliseconds(ms);
                return true;
            }
        } wait(clock);
        ToneScheduler scheduler(wait);
        stream.startTones();
        scheduler.start(stream);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(scheduler.tone(800, 250));
            QVERIFY(scheduler.pause(250));
        }
        QVERIFY(scheduler.finish());
        // Four rounds of 250 + 250 ms: a wait too long or a gap between steps would push the clock
        // past 2000.
        QCOMPARE(clock.now, std::chrono::milliseconds(2000));
    }
};

QTEST_GUILESS_MAIN(TestToneScheduler)
#include "test_tone_scheduler.moc"
