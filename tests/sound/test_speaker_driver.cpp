/*
 * Runs SpeakerDriver against emulated ports, a fake clock and a counting event pump, and compares
 * the exact port accesses, sleeps and clock readings. The driver sounds a tone in one of two ways:
 * it programs timer and speaker itself and then waits, or it passes frequency and duration to a
 * tone service. waitMilliseconds is also tested on its own, up to where the 32-bit tick counter
 * wraps. Time moves only when the fakes move it, so the expected counts are exact.
 */
#include "EmulatedSpeakerPorts.h"
#include "sound/SpeakerDriver.h"
#include "SoundFakes.h"

#include <QTest>

#include <algorithm>
#include <climits>

using Access = EmulatedSpeakerPorts::Access;

namespace {

// Gives upper-case hexadecimal with at least two digits: 5 becomes 05, and 61h becomes 61.
QString hex2(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// The accesses as u"in 61 00"_qs / u"out 43 B6"_qs lines, for readable differences.
QStringList describe(const std::vector<Access> &accesses)
{
    QStringList lines;
    for (const Access &a : accesses)
        lines << (a.direction == Access::Direction::In ? QStringLiteral("in ") : QStringLiteral("out ")) +
                     hex2(a.port) + QLatin1Char(' ') + hex2(a.value);
    return lines;
}

// The parts a SpeakerDriver is built from, with fakes for time and events.
struct Rig {
    // The flag chooses the driver's way: true for the tone service, false for the ports.
    // speakerControl is what port 61h holds at first, stepPerReading moves the clock at a reading,
    // and handlerCost is the time that one run of the event pump takes on that clock.
    explicit Rig(bool useToneService, std::uint8_t speakerControl = 0x00, std::uint32_t start = 100000,
                 std::uint32_t stepPerReading = 0, std::uint32_t handlerCost = 0)
        : ports(speakerControl), clock(start, stepPerReading), pump(&clock, handlerCost),
          driver(useToneService, beeps, ports, clock, pump)
    {
        // Notes how many port accesses had been made when a sleep began, so a test can tell that
        // the wait fell between switching on and switching off. The lambda holds this, so a Rig
        // must stay where it was built.
        clock.onSleep = [this] { accessesBeforeSleep.push_back(ports.accesses().size()); };
    }

    RecordingBeepService beeps;
    EmulatedSpeakerPorts ports;
    FakeClock clock;
    CountingPump pump;
    // Declared after beeps, ports, clock and pump, because members are built in order of
    // declaration and the driver's constructor takes those four.
    SpeakerDriver driver;
    std::vector<std::size_t> accessesBeforeSleep;
};

} // namespace

class TestSpeakerDriver : public QObject {
    Q_OBJECT

private slots:
    void portToneProgramsTimerAndSpeaker_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("speakerControl");
        QTest::addColumn<QStringList>("accesses");
        QTest::addColumn<qulonglong>("slept");
        // The start of the wait takes one reading and every pass adds one. A 250 ms tone therefore
        // reads three times: at the start, before its single sleep and after it.
        QTest::addColumn<int>("tickReadings");
        QTest::addColumn<bool>("eventsProcessed");
        QTest::addColumn<int>("divisor");

        // The timer runs at about 1193180 Hz. Divided by 800 that is 1491.47, cut to 1491 or
        // 05D3h, which goes out low byte first after the control word.
        const QStringList on800{u"in 61 00"_qs, u"out 61 03"_qs, u"out 43 B6"_qs, u"out 42 D3"_qs,
                                u"out 42 05"_qs};
        // Switching off reads port 61h afresh and clears only its two low bits.
        const QStringList off{u"in 61 03"_qs, u"out 61 00"_qs};
        QTest::newRow("800 Hz, 250 ms") << 800 << 250 << 0x00 << on800 + off << 250ull << 3 << false << 1491;
        // 30h becomes 33h for the tone and goes back to 30h after it.
        QTest::newRow("other bits of 61h are kept")
            << 800 << 250 << 0x30
            << QStringList{u"in 61 30"_qs,  u"out 61 33"_qs, u"out 43 B6"_qs, u"out 42 D3"_qs,
                           u"out 42 05"_qs, u"in 61 33"_qs,  u"out 61 30"_qs}
            << 250ull << 3 << false << 1491;
        // 59659 is E90Bh, which still fits the 16 bits of the timer's count.
        QTest::newRow("20 Hz sounds") << 20 << 100 << 0x00
                                      << QStringList{u"in 61 00"_qs, u"out 61 03"_qs, u"out 43 B6"_qs,
                                                     u"out 42 0B"_qs, u"out 42 E9"_qs} +
                                             off
                                      << 100ull << 3 << false << 59659;
        QTest::newRow("5000 Hz sounds") << 5000 << 100 << 0x00
                                        << QStringList{u"in 61 00"_qs, u"out 61 03"_qs, u"out 43 B6"_qs,
                                                       u"out 42 EE"_qs, u"out 42 00"_qs} +
                                               off
                                        << 100ull << 3 << false << 238;
        // Outside 20 to 5000 Hz the driver returns without touching a port, reading the clock or
        // waiting out the duration.
        QTest::newRow("19 Hz is silent at once")
            << 19 << 250 << 0x00 << QStringList{} << 0ull << 0 << false << 0;
        QTest::newRow("5001 Hz is silent at once")
            << 5001 << 250 << 0x00 << QStringList{} << 0ull << 0 << false << 0;
        QTest::newRow("0 Hz is silent at once")
            << 0 << 250 << 0x00 << QStringList{} << 0ull << 0 << false << 0;
        QTest::newRow("65535 Hz is silent at once")
            << 65535 << 250 << 0x00 << QStringList{} << 0ull << 0 << false << 0;
        // One of the two low bits is enough for the driver to take the speaker as running, so it
        // neither sets port 61h nor sends the control word. Switching off still clears both bits.
        QTest::newRow("gate bit already set: divisor only")
            << 800 << 250 << 0x01
            << QStringList{u"in 61 01"_qs, u"out 42 D3"_qs, u"out 42 05"_qs, u"in 61 01"_qs, u"out 61 00"_qs}
            << 250ull << 3 << false << 1491;
        QTest::newRow("data bit already set: divisor only")
            << 800 << 250 << 0x02
            << QStringList{u"in 61 02"_qs, u"out 42 D3"_qs, u"out 42 05"_qs, u"in 61 02"_qs, u"out 61 00"_qs}
            << 250ull << 3 << false << 1491;
        // Negative durations count as 0 here, except -1, which means an endless tone and has its
        // own test.
        QTest::newRow("duration -5 is on and off at once")
            << 800 << -5 << 0x00 << on800 + off << 0ull << 2 << false << 1491;
        QTest::newRow("duration 0 is on and off at once")
            << 800 << 0 << 0x00 << on800 + off << 0ull << 2 << false << 1491;
        QTest::newRow("duration INT_MIN is on and off at once")
            << 800 << INT_MIN << 0x00 << on800 + off << 0ull << 2 << false << 1491;
        // 300 slices of 5 ms: 301 passes, each with its tick reading.
        QTest::newRow("a tone over 1000 ms processes events")
            << 800 << 1500 << 0x00 << on800 + off << 1500ull << 302 << true << 1491;
    }

    void portToneProgramsTimerAndSpeaker()
    {
        QFETCH(int, frequency);
        QFETCH(int, duration);
        QFETCH(int, speakerControl);
        QFETCH(QStringList, accesses);
        QFETCH(qulonglong, slept);
        QFETCH(int, tickReadings);
        QFETCH(bool, eventsProcessed);
        QFETCH(int, divisor);

        Rig rig(false, static_cast<std::uint8_t>(speakerControl));
        rig.driver.playTone(static_cast<std::uint16_t>(frequency), duration);

        QCOMPARE(describe(rig.ports.accesses()), accesses);
        QCOMPARE(rig.clock.totalSlept(), slept);
        QCOMPARE(rig.clock.readings, tickReadings);
        QCOMPARE(rig.pump.calls > 0, eventsProcessed);
        QCOMPARE(int(rig.ports.divisor()), divisor);
        QVERIFY(!rig.ports.speakerOn());
        QVERIFY(rig.beeps.calls.empty());
        // The whole wait lies between switching on and switching off.
        const std::size_t onAccesses = accesses.size() - 2;
        // The last two accesses switch the speaker off, so the rest were made before the wait: 5
        // of 7 in the first row. The silent rows never sleep, and the loop does not run for them.
        for (const std::size_t before : rig.accessesBeforeSleep)
            QCOMPARE(before, onAccesses);
    }

    void endlessToneStaysOnUntilTheNextToneEnds()
    {
        Rig rig(false);
        rig.driver.playTone(800, -1);
        QCOMPARE(describe(rig.ports.accesses()),
                 (QStringList{u"in 61 00"_qs, u"out 61 03"_qs, u"out 43 B6"_qs, u"out 42 D3"_qs,
                              u"out 42 05"_qs}));
        QVERIFY(rig.ports.speakerOn());
        QCOMPARE(rig.clock.readings, 0);
        QVERIFY(rig.clock.sleeps.empty());

        // A second endless tone only changes the pitch.
        rig.ports.clearAccesses();
        // Both speaker bits are set by now, so only the new count goes out: 1193180 / 400 is cut
        // to 2982, or 0BA6h.
        rig.driver.playTone(400, -1);
        QCOMPARE(describe(rig.ports.accesses()),
                 (QStringList{u"in 61 03"_qs, u"out 42 A6"_qs, u"out 42 0B"_qs}));
        QVERIFY(rig.ports.speakerOn());
        QCOMPARE(int(rig.ports.divisor()), 2982);

        rig.ports.clearAccesses();
        // A timed tone also ends the endless one before it, because switching off does not depend
        // on which tone switched the speaker on.
        rig.driver.playTone(1000, 100);
        QCOMPARE(
            describe(rig.ports.accesses()),
            (QStringList{u"in 61 03"_qs, u"out 42 A9"_qs, u"out 42 04"_qs, u"in 61 03"_qs, u"out 61 00"_qs}));
        QCOMPARE(int(rig.ports.divisor()), 1193);
        QCOMPARE(rig.clock.totalSlept(), 100ull);
        // A single sleep, begun after three accesses: the read of port 61h and the two count
        // bytes.
        QCOMPARE(rig.accessesBeforeSleep, std::vector<std::size_t>{3});
        QVERIFY(!rig.ports.speakerOn());
    }

    void servicePathCallsTheToneService_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("called");
        QTest::addColumn<uint>("serviceFrequency");
        QTest::addColumn<uint>("serviceDuration");

        QTest::newRow("800 Hz, 250 ms") << 800 << 250 << true << 800u << 250u;
        // The 16-bit frequency must be widened without a sign; sign-extended, 65535 would arrive
        // as 4294967295.
        QTest::newRow("frequency zero-extended") << 65535 << 10 << true << 65535u << 10u;
        // The limits of 20 and 5000 Hz belong to the port path alone; what the service does with
        // other frequencies is left to it.
        QTest::newRow("frequencies outside 20..5000 still go to the service")
            << 19 << 30 << true << 19u << 30u;
        QTest::newRow("0 Hz") << 0 << 100 << true << 0u << 100u;
        QTest::newRow("duration 0") << 800 << 0 << true << 800u << 0u;
        QTest::newRow("duration -5 becomes 0") << 800 << -5 << true << 800u << 0u;
        QTest::newRow("duration INT_MIN becomes 0") << 800 << INT_MIN << true << 800u << 0u;
        QTest::newRow("duration INT_MAX unchanged") << 800 << INT_MAX << true << 800u << 2147483647u;
        // -1 is endless only on the port path. Here it makes no call at all, while other negative
        // durations become 0 and do.
        QTest::newRow("duration -1 plays nothing") << 800 << -1 << false << 0u << 0u;
    }

    void servicePathCallsTheToneService()
    {
        QFETCH(int, frequency);
        QFETCH(int, duration);
        QFETCH(bool, called);
        QFETCH(uint, serviceFrequency);
        QFETCH(uint, serviceDuration);

        Rig rig(true);
        rig.driver.playTone(static_cast<std::uint16_t>(frequency), duration);

        using Call = std::pair<std::uint32_t, std::uint32_t>;
        const std::vector<Call> expected =
            called ? std::vector<Call>{{serviceFrequency, serviceDuration}} : std::vector<Call>{};
        QCOMPARE(rig.beeps.calls, expected);
        // The service is left to time the tone, so the driver must neither touch the ports nor add
        // a wait of its own.
        QVERIFY(rig.ports.accesses().empty());
        QCOMPARE(rig.clock.readings, 0);
        QVERIFY(rig.clock.sleeps.empty());
    }

    void waitCountsTicksAndProcessesEventsOnlyAbove1000_data()
    {
        QTest::addColumn<uint>("start");
        QTest::addColumn<int>("ms");
        QTest::addColumn<uint>("handlerCost");
        QTest::addColumn<int>("tickReadings");
        QTest::addColumn<int>("eventPasses");
        QTest::addColumn<qulonglong>("slept");
        QTest::addColumn<uint>("longestSleep");

        // The end is tested only after a reading within a pass, so even an empty wait reads twice:
        // once for the start and once for that pass.
        QTest::newRow("0 ms: one pass") << 5000u << 0 << 0u << 2 << 0 << 0ull << 0u;
        QTest::newRow("-1 ms: one pass") << 5000u << -1 << 0u << 2 << 0 << 0ull << 0u;
        QTest::newRow("INT_MIN ms: one pass") << 5000u << INT_MIN << 0u << 2 << 0 << 0ull << 0u;
        QTest::newRow("250 ms, no events") << 5000u << 250 << 0u << 3 << 0 << 250ull << 250u;
        // Up to and including 1000 ms the time is slept in one piece; above that it is slept in
        // slices of at most 5 ms with events before each reading.
        QTest::newRow("1000 ms, no events") << 5000u << 1000 << 0u << 3 << 0 << 1000ull << 1000u;
        // 5 ms slices: 201 sleeps (the last one 1 ms), 202 passes.
        QTest::newRow("1001 ms, events on every pass") << 5000u << 1001 << 0u << 203 << 202 << 1001ull << 5u;
        QTest::newRow("1500 ms, events on every pass") << 5000u << 1500 << 0u << 302 << 301 << 1500ull << 5u;
        // The pump runs first: 700 is read and 5 ms slept, 1405 is read and 5 ms slept, then 2110
        // is read, which is past 1500. That makes 3 passes and only 10 ms of sleep.
        QTest::newRow("handler time counts toward the wait") << 0u << 1500 << 700u << 4 << 3 << 10ull << 5u;
        // FFFFFFF0h + 10 is FFFFFFFAh, so the counter has not yet wrapped when the wait ends.
        QTest::newRow("close to the top, not wrapped") << 0xFFFFFFF0u << 10 << 0u << 3 << 0 << 10ull << 10u;
        // The wrapped difference is one less than the modular one: after
        // 10 ms it reads 9, and one more pass is needed.
        QTest::newRow("wrapped: one more pass") << 0xFFFFFFFDu << 10 << 0u << 4 << 0 << 11ull << 10u;
        // After 5 ms the counter stands at 4 and the difference also reads 4, so 1 ms more is
        // slept, 6 in all.
        QTest::newRow("wrapped from the very top") << 0xFFFFFFFFu << 5 << 0u << 4 << 0 << 6ull << 5u;
        // The counter wraps after 501 ms. With 1500 ms slept the difference reads 1499, so a last
        // sleep of 1 ms follows, and there is one pass and one reading more than in the unwrapped
        // row.
        QTest::newRow("wrapped during a wait with events")
            << 0xFFFFFE0Bu << 1500 << 0u << 303 << 302 << 1501ull << 5u;
    }

    void waitCountsTicksAndProcessesEventsOnlyAbove1000()
    {
        QFETCH(uint, start);
        QFETCH(int, ms);
        QFETCH(uint, handlerCost);
        QFETCH(int, tickReadings);
        QFETCH(int, eventPasses);
        QFETCH(qulonglong, slept);
        QFETCH(uint, longestSleep);

        // With a step of 0 the clock moves only through sleeps and handler time, never through
        // being read.
        Rig rig(true, 0x00, start, 0, handlerCost);
        rig.driver.waitMilliseconds(ms);

        const std::vector<std::uint32_t> &sleeps = rig.clock.sleeps;
        QCOMPARE(rig.clock.readings, tickReadings);
        QCOMPARE(rig.pump.calls, eventPasses);
        QCOMPARE(rig.clock.totalSlept(), slept);
        // For an empty list max_element returns the end, which must not be dereferenced, so no
        // sleeps count as a longest sleep of 0.
        QCOMPARE(sleeps.empty() ? 0u : *std::max_element(sleeps.begin(), sleeps.end()), longestSleep);
        // Events come first in every pass: before its tick reading.
        for (int pass = 0; pass < rig.pump.calls; ++pass)
            QCOMPARE(rig.pump.readingsBeforeCall[std::size_t(pass)], pass + 1);
        // Although the rig is set to the tone service, a plain wait must neither beep nor touch a
        // port.
        QVERIFY(rig.beeps.calls.empty());
        QVERIFY(rig.ports.accesses().empty());
    }

    void waitReturnsWhenTheCounterMovesByItself()
    {
        // A counter that runs on its own between readings needs fewer sleeps:
        // the wait goes by the counter, not by the time it slept.
        Rig rig(true, 0x00, 0, 4);
        // The counter moves on by 4 after a reading, so it already stands at 8 when the sleep of
        // 16 begins and at 24 when it ends, which is past the 20 asked for.
        rig.driver.waitMilliseconds(20);
        // Readings at 0, 4 (sleep 16 -> 24), 24.
        QCOMPARE(rig.clock.readings, 3);
        // Going by slept time alone, the wait would have needed 20 ms.
        QCOMPARE(rig.clock.sleeps, std::vector<std::uint32_t>{16});
    }
};

QTEST_GUILESS_MAIN(TestSpeakerDriver)
#include "test_speaker_driver.moc"
