/*
 * Checks a countdown from its start to its alarm, on a fake clock and with a fake sound, so no
 * test waits for real time. Rig wires one CountdownRun to doubles that write into a single list,
 * which makes the order between view calls and sound calls checkable. A start shows the time and
 * saves the slider position; after that a test moves the clock, ticks by hand and compares what
 * was recorded. The tick that reaches 0:00 also runs the alarm, pauses included, before it
 * returns.
 */
#include "FakeAlarmSound.h"
#include "FakeBootClock.h"
#include "RecordingView.h"
#include "settings/SettingsFile.h"
#include "settings/TimerSettings.h"
#include "timer/CountdownRun.h"

#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

// The order of the members matters: view is built on sound.calls, and run on view, sound, settings
// and clock, so run has to stay last. The callback given to run captures this, so a Rig must not
// be copied or moved.
struct Rig {
    Rig()
    {
        // One tone keeps the alarm to a single tone and wait, as kAlarm lists it.
        settings.beepCount = 1;
        // The link back to run is set once both exist, as each of the two needs the other.
        view.run = &run;
    }
    // One tick, after the given time on the clock.
    QStringList tick(std::chrono::milliseconds passed)
    {
        clock.now += passed;
        // Emptied before the tick, so that the list returned holds this tick's calls alone,
        // without those of the start.
        sound.calls.clear();
        run.tick();
        return sound.calls;
    }
    int savedSliderPosition() const
    {
        // Read from disk afresh, so the result shows what was really written.
        return SettingsFile(SettingsFile::pathIn(dir.path())).read().sliderPosition;
    }

    QTemporaryDir dir;
    // Looked up whenever run asks for its settings file, so a test can switch saving off after the
    // Rig is built.
    bool savesSettings = true;
    TimerSettings settings;
    FakeAlarmSound sound;
    RecordingView view{sound.calls};
    FakeBootClock clock;
    CountdownRun run{view, sound, settings, clock, [this]() -> std::optional<SettingsFile> {
                         if (!savesSettings)
                             return std::nullopt;
                         return SettingsFile(SettingsFile::pathIn(dir.path()));
                     }};
};

// What follows the 0:00 title, in order. The tone's 800 and 250 are the defaults, since Rig
// changes only the count; the timer goes off after the sound has ended, and quitting comes last.
const QStringList kAlarm = {
    u"enable"_qs,       u"clear"_qs,    u"bring back"_qs, u"message Der Tee ist fertig!"_qs,
    u"tone 800 250"_qs, u"wait 250"_qs, u"still 2000"_qs, u"end"_qs,
    u"timer off"_qs,    u"quit"_qs};

} // namespace

class TestCountdownRun : public QObject {
    Q_OBJECT

private slots:
    void theWaysToStart_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<std::int32_t>("seconds");
        QTest::addColumn<int>("sliderPosition");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("Start") << u"slider"_qs << 0 << 20
                               << QStringList{u"title Zieh  (5:00)"_qs, u"start value Startwert: 5:00"_qs,
                                              u"withdraw"_qs, u"ticks"_qs, u"progress 0.000"_qs};
        // To the nearest step; the countdown runs the preset's own time.
        QTest::newRow("preset") << u"preset"_qs << 97 << 6
                                << QStringList{u"slider 6"_qs,
                                               u"title Zieh  (1:30)"_qs,
                                               u"start value Startwert: 1:30"_qs,
                                               u"caption Laufzeit einstellen: (1:30)"_qs,
                                               u"title Zieh  (1:37)"_qs,
                                               u"start value Startwert: 1:37"_qs,
                                               u"withdraw"_qs,
                                               u"start off"_qs,
                                               u"ticks"_qs,
                                               u"progress 0.000"_qs};
        // Cut to the step below, and run as the slider says.
        QTest::newRow("command line") << u"command line"_qs << 209 << 13
                                      << QStringList{u"slider 13"_qs,
                                                     u"title Zieh  (3:15)"_qs,
                                                     u"start value Startwert: 3:15"_qs,
                                                     u"caption Laufzeit einstellen: (3:15)"_qs,
                                                     u"title Zieh  (3:15)"_qs,
                                                     u"start value Startwert: 3:15"_qs,
                                                     u"withdraw"_qs,
                                                     u"ticks"_qs,
                                                     u"progress 0.000"_qs};
    }

    void theWaysToStart()
    {
        QFETCH(QString, how);
        QFETCH(std::int32_t, seconds);
        QFETCH(int, sliderPosition);
        QFETCH(QStringList, shown);

        Rig rig;
        rig.view.slider = 20;
        // With the flag at its default, a minimize call would follow at the end of each list.
        rig.settings.minimizeFlag = TimerSettings::flagText(false);
        if (how == u"slider")
            rig.run.startFromSlider();
        else if (how == u"preset")
            rig.run.startFromPreset(seconds);
        else
            rig.run.startFromCommandLine(seconds);
        QCOMPARE(rig.sound.calls, shown);
        QCOMPARE(rig.view.slider, sliderPosition);
        QCOMPARE(rig.savedSliderPosition(), sliderPosition);
        // All three times are well above two seconds, so none of these starts makes the sound
        // ready.
        QCOMPARE(rig.sound.prepared, 0);
    }

    // The minimize flag keeps its default here, which asks for minimizing; that call is the last
    // one of a start.
    void aStartMinimizesWhenSoSetAndSavesOnlyWhereItMay()
    {
        Rig rig;
        rig.view.slider = 20;
        rig.savesSettings = false;
        rig.run.startFromSlider();
        QCOMPARE(rig.sound.calls.last(), u"minimize"_qs);
        QCOMPARE(rig.savedSliderPosition(), 12); // the file's default: nothing written
    }

    // The slider is moved on to 1 first, and the remaining time and the caption follow the
    // corrected position: 1 x 15 s.
    void theSliderAtZeroMovesToItsFirstStep()
    {
        Rig rig;
        rig.view.slider = 0;
        rig.run.sliderMoved();
        QCOMPARE(rig.view.slider, 1);
        QCOMPARE(rig.run.remaining(), 15u);
        QCOMPARE(rig.sound.calls.last(), u"caption Laufzeit einstellen: (0:15)"_qs);
    }

    // Each tick takes off the whole seconds that passed on the clock, at least
    // one; the sound is made ready from two seconds before 0:00 on.
    void eachTickTakesOffWhatPassed_data()
    {
        QTest::addColumn<std::int32_t>("start");
        QTest::addColumn<int>("passedMs");
        QTest::addColumn<uint>("left");
        QTest::addColumn<int>("prepared");

        QTest::newRow("one second") << 5 << 1000 << 4u << 0;
        QTest::newRow("an early tick still takes one") << 5 << 400 << 4u << 0;
        // 3400 ms hold three whole seconds: 5 - 3 = 2, which is within the lead, so the sound is
        // made ready once.
        QTest::newRow("three held back") << 5 << 3400 << 2u << 1;
        QTest::newRow("to the last three") << 4 << 1000 << 3u << 0;
        // Made ready twice: by the start at 2 and again by the tick to 1.
        QTest::newRow("a start within the lead") << 2 << 1000 << 1u << 2;
    }

    void eachTickTakesOffWhatPassed()
    {
        QFETCH(std::int32_t, start);
        QFETCH(int, passedMs);
        QFETCH(uint, left);
        QFETCH(int, prepared);

        Rig rig;
        // This earlier start gives the second one something to reset: if its time still counted,
        // the tick would take off 20 s too many.
        rig.run.startFromPreset(start);
        rig.clock.now += 20s; // before the start: does not count
        // A first start at 2 has already made the sound ready; the count must cover the second
        // start and its tick alone.
        rig.sound.prepared = 0;
        rig.run.startFromPreset(start);
        rig.tick(std::chrono::milliseconds(passedMs));
        QCOMPARE(rig.run.remaining(), left);
        QCOMPARE(rig.sound.prepared, prepared);
    }

    // Progress is the part already run: 1/3, then 2/3. The remaining text comes with the first
    // tick but not with the second, and the tick to 0:00 goes from its title straight into the
    // alarm, without a progress call.
    void whatEachTickShowsUpToTheAlarm()
    {
        Rig rig;
        rig.run.startFromPreset(3);
        QCOMPARE(rig.tick(1s), (QStringList{u"title Zieh  (0:02)"_qs, u"progress 0.333"_qs,
                                            u"remaining Restzeit: 0:02"_qs}));
        QCOMPARE(rig.tick(1s), (QStringList{u"title Zieh  (0:01)"_qs, u"progress 0.667"_qs}));
        QCOMPARE(rig.tick(1s), QStringList{u"title Zieh  (0:00)"_qs} + kAlarm);
    }

    // Sixty seconds taken off a count of three end at 0:00, not below. The start at 3 is outside
    // the lead, so the one preparation comes from this tick.
    void aTickPastTheEndSoundsTheAlarmOnce()
    {
        Rig rig;
        rig.run.startFromPreset(3);
        QCOMPARE(rig.tick(60s), QStringList{u"title Zieh  (0:00)"_qs} + kAlarm);
        QCOMPARE(rig.sound.prepared, 1);
    }

    // The alarm's pauses let ticks through: one that finds the count at 0:00
    // changes nothing, while a countdown started meanwhile counts on.
    void ticksDuringTheAlarm()
    {
        Rig rig;
        rig.run.startFromPreset(1);
        QStringList duringAlarm;
        bool restarted = false;
        // Called from the alarm's wait, while the outer tick is still running. It calls run.tick()
        // and not rig.tick(), which would empty the list that the outer tick is still filling.
        rig.sound.duringWait = [&] {
            const qsizetype before = rig.sound.calls.size();
            rig.clock.now += 1s;
            rig.run.tick();
            duringAlarm << rig.sound.calls.mid(before);
            // Keeps the restart to one, should a further wait call this again.
            if (!restarted) {
                restarted = true;
                rig.run.startFromPreset(90);
                rig.clock.now += 1s;
                // Measured after the start, so that the start's own calls stay out of duringAlarm.
                const qsizetype started = rig.sound.calls.size();
                rig.run.tick();
                duringAlarm << rig.sound.calls.mid(started);
            }
        };
        rig.clock.now += 1s;
        rig.run.tick();
        // The first inner tick found 0:00 and added nothing. These calls are the second one's: 90
        // - 1 = 89 s left, and 1/90 shown as 0.011.
        QCOMPARE(duringAlarm, (QStringList{u"title Zieh  (1:29)"_qs, u"progress 0.011"_qs,
                                           u"remaining Restzeit: 1:29"_qs}));
        QCOMPARE(rig.run.remaining(), 89u);
        QVERIFY(rig.sound.calls.contains(u"end"_qs));
        QVERIFY(!rig.sound.calls.contains(u"timer off"_qs)); // the new countdown runs on
    }
};

// Runs without a GUI application, so no display is needed. The moc include below has to stay,
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCountdownRun)
#include "test_countdown_run.moc"
