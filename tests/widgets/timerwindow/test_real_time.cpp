/*
 * Replays lists of clock steps against the countdown without waiting for them. A row gives the
 * slider position and the milliseconds that pass before each tick; the test moves the harness's
 * boot clock by hand, fires the tick, and at the end compares title, heading, sound and timer
 * state.
 */
#include "GuiTestMain.h"
#include "TimerWindowHarness.h"

#include <chrono>
#include <vector>

using std::chrono::milliseconds;

Q_DECLARE_METATYPE(std::vector<int>)

// The countdown keeps real time: each tick takes off the whole seconds that
// passed on the boot-time clock since the last one. The machine's own clock,
// in a program held up by a stop, is the end-to-end test's (e2e_real_time).
class TestRealTime : public QObject {
    Q_OBJECT

private slots:
    void eachTickTakesOffWhatReallyPassed_data()
    {
        QTest::addColumn<int>("sliderPosition");
        QTest::addColumn<int>("passedBeforeStart");
        QTest::addColumn<std::vector<int>>("passedBeforeTicks"); // ms on the clock
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("alarm");

        // Position 40 is 10:00, at 15 s a step, and position 16 is 4:00.
        QTest::newRow("ticks on time")
            << 40 << 0 << std::vector<int>{1000, 1000, 1000} << u"Zieh  (9:57)"_qs << false;
        // 302 s pass in a countdown of 240 s: the title stops at 0:00 and does not go below it.
        QTest::newRow("5 min suspended in a 4-min countdown")
            << 16 << 0 << std::vector<int>{1000, 1000, 300000} << u"Zieh  (0:00)"_qs << true;
        // 1 s + 239 s is exactly 240 s, the boundary at which the alarm must already come.
        QTest::newRow("held back just to the end")
            << 16 << 0 << std::vector<int>{1000, 239000} << u"Zieh  (0:00)"_qs << true;
        QTest::newRow("2 min suspended in a 10-min countdown")
            << 40 << 0 << std::vector<int>{121000} << u"Zieh  (7:59)"_qs << false;
        QTest::newRow("a loop blocked for 20 s")
            << 40 << 0 << std::vector<int>{1000, 20000, 1000} << u"Zieh  (9:38)"_qs << false;
        // 4 x 1300 ms is 5.2 s, so 5 s come off. Dropping the 300 ms at each tick would take off
        // only 4 and show 9:56.
        QTest::newRow("late ticks add up their parts")
            << 40 << 0 << std::vector<int>{1300, 1300, 1300, 1300} << u"Zieh  (9:55)"_qs << false;
        // Only 2994 ms pass, yet three ticks take off 3 s: a tick a little early must not leave
        // the display standing still.
        QTest::newRow("early ticks still count a second each")
            << 40 << 0 << std::vector<int>{998, 997, 999} << u"Zieh  (9:57)"_qs << false;
        QTest::newRow("time before the start does not count")
            << 40 << 3600000 << std::vector<int>{1000} << u"Zieh  (9:59)"_qs << false;
    }

    void eachTickTakesOffWhatReallyPassed()
    {
        QFETCH(int, sliderPosition);
        QFETCH(int, passedBeforeStart);
        QFETCH(std::vector<int>, passedBeforeTicks);
        QFETCH(QString, title);
        QFETCH(bool, alarm);

        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nBeenden=0\n");
        h.start();
        // A start other than zero, so that a countdown measured from the clock's zero would show.
        h.bootClock.now = milliseconds(5000);
        h.slider()->setValue(sliderPosition);
        h.bootClock.now += milliseconds(passedBeforeStart);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        for (const int passed : passedBeforeTicks) {
            h.bootClock.now += milliseconds(passed);
            // Fired by name, since the timer's own signal can't be emitted from outside; the clock
            // must be moved first, as the tick reads it.
            QMetaObject::invokeMethod(h.timer(), "timeout");
        }
        QCOMPARE(h.title(), title);
        QCOMPARE(h.heading() == u"Der Tee ist fertig!"_qs, alarm);
        QCOMPARE(h.sound.calls.isEmpty(), !alarm);
        QCOMPARE(h.timer()->isActive(), !alarm);
    }

    // A new countdown starts from the clock as it is then, not from the last
    // countdown's ticks.
    void aNewCountdownStartsAfresh()
    {
        TimerWindowHarness h;
        h.start();
        h.slider()->setValue(40);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        // A minute passes without a tick before the restart. Were it carried over, the title would
        // be near 9:00.
        h.bootClock.now += milliseconds(60000);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.tick();
        QCOMPARE(h.title(), u"Zieh  (9:59)"_qs);
    }
};

ZIEH_GUI_TEST_MAIN(TestRealTime)
#include "test_real_time.moc"
