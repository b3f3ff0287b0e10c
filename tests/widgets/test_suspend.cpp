/*
 * Checks that time the machine spends suspended comes off a running countdown, on top of the
 * second that each tick takes. The first two tests set the harness's suspend clock by hand, which
 * holds a running total; the last one uses the system's. The total at Start is the base against
 * which later readings count.
 */
#include "GuiTestMain.h"
#include "TimerWindowHarness.h"

#include <QThread>

#include <chrono>
#include <vector>

using std::chrono::milliseconds;

// QTest::addColumn and QFETCH carry their values through QVariant, which needs the type declared
// as a metatype.
Q_DECLARE_METATYPE(std::vector<int>)

class TestSuspend : public QObject {
    Q_OBJECT

private slots:
    // Each tick comes after the machine spent the given milliseconds suspended.
    void aSuspendCostsTheCountdownItsTime_data()
    {
        QTest::addColumn<int>("sliderPosition");
        QTest::addColumn<int>("suspendedBeforeStart");
        QTest::addColumn<std::vector<int>>("suspendedBeforeTicks");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("alarm");

        QTest::newRow("5 min suspended in a 4-min countdown")
            << 16 << 0 << std::vector<int>{0, 0, 300000} << u"Zieh  (0:00)"_qs << true;
        // Position 16 is 240 s. The first tick leaves 239, which the suspend before the second one
        // uses up.
        QTest::newRow("suspended just to the end")
            << 16 << 0 << std::vector<int>{0, 239000} << u"Zieh  (0:00)"_qs << true;
        QTest::newRow("2 min suspended in a 10-min countdown")
            << 40 << 0 << std::vector<int>{120000} << u"Zieh  (7:59)"_qs << false;
        QTest::newRow("no suspend, held up or not")
            << 40 << 0 << std::vector<int>{0, 0, 0} << u"Zieh  (9:57)"_qs << false;
        // 1500 + 600 + 900 ms are 3 s, with the three ticks 6 s: 600 - 6 = 594, or 9:54. Cutting
        // each part to whole seconds would take off 1 + 0 + 0 and show 9:56.
        QTest::newRow("parts of a second add up")
            << 40 << 0 << std::vector<int>{1500, 600, 900} << u"Zieh  (9:54)"_qs << false;
        QTest::newRow("a suspend before the start does not count")
            << 40 << 3600000 << std::vector<int>{0} << u"Zieh  (9:59)"_qs << false;
    }

    void aSuspendCostsTheCountdownItsTime()
    {
        QFETCH(int, sliderPosition);
        QFETCH(int, suspendedBeforeStart);
        QFETCH(std::vector<int>, suspendedBeforeTicks);
        QFETCH(QString, title);
        QFETCH(bool, alarm);

        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nBeenden=0\n");
        h.start();
        h.suspendClock.suspended = milliseconds(suspendedBeforeStart);
        h.slider()->setValue(sliderPosition);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        for (const int suspended : suspendedBeforeTicks) {
            h.suspendClock.suspended += milliseconds(suspended);
            h.tick();
        }
        QCOMPARE(h.title(), title);
        QCOMPARE(h.heading() == u"Der Tee ist fertig!"_qs, alarm);
        QCOMPARE(h.sound.calls.isEmpty(), !alarm);
        QCOMPARE(h.timer()->isActive(), !alarm);
    }

    // A new countdown starts from what was suspended by then, not from the
    // last countdown's ticks.
    void aNewCountdownStartsAfresh()
    {
        TimerWindowHarness h;
        h.start();
        h.slider()->setValue(40);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        // With the first start still as the base, the tick would take 61 s and show 8:59.
        h.suspendClock.suspended = milliseconds(60000);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.tick();
        QCOMPARE(h.title(), u"Zieh  (9:59)"_qs);
    }

    // The system's own clock: a program held up by its own work was not
    // suspended, and its countdown loses only the one tick.
    void aHeldUpProgramLosesNoTime()
    {
        TimerWindowHarness h;
        h.useSystemSuspendClock = true;
        h.start();
        h.slider()->setValue(40);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        // Blocks the event loop for longer than a tick. A clock that counted this as suspended
        // would cost a further second and show 9:58.
        QThread::msleep(1500);
        h.tick();
        QCOMPARE(h.title(), u"Zieh  (9:59)"_qs);
    }
};

ZIEH_GUI_TEST_MAIN(TestSuspend)
#include "test_suspend.moc"
