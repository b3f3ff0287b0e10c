#include "base/HandlerGuard.h"
#include "FakeAlarmSound.h"
#include "RecordingView.h"
#include "settings/TimerSettings.h"
#include "timer/AlarmSequence.h"

#include <QRegularExpression>
#include <QTest>

namespace {

struct Rig {
    TimerSettings settings;
    FakeAlarmSound sound;
    RecordingView view{sound.calls};
    AlarmSequence alarm{view, sound, settings};
};

} // namespace

class TestAlarmSequence : public QObject {
    Q_OBJECT

private slots:
    void theStepsInTheirOrder()
    {
        Rig rig;
        rig.settings.beepCount = 2;
        rig.alarm.run();
        QCOMPARE(rig.sound.calls,
                 (QStringList{u"enable"_qs, u"clear"_qs, u"bring back"_qs, u"message Der Tee ist fertig!"_qs,
                              u"tone 800 250"_qs, u"wait 250"_qs, u"tone 800 250"_qs, u"wait 250"_qs,
                              u"still 2000"_qs, u"end"_qs, u"timer off"_qs, u"quit"_qs}));
        QVERIFY(!rig.alarm.isRunning());
        QCOMPARE(rig.sound.finished, 1);
    }

    void aCloseDuringTheTonesEndsTheAlarmAtOnce_data()
    {
        QTest::addColumn<bool>("inTone");
        QTest::addColumn<QString>("lastStep");
        QTest::newRow("during the second tone") << true << u"tone 800 250"_qs;
        QTest::newRow("during the second pause") << false << u"wait 250"_qs;
    }

    void aCloseDuringTheTonesEndsTheAlarmAtOnce()
    {
        QFETCH(bool, inTone);
        QFETCH(QString, lastStep);

        Rig rig;
        int tones = 0;
        rig.sound.beforeTone = [&] { rig.sound.ending = inTone && ++tones == 2; };
        int waits = 0;
        rig.sound.duringWait = [&] {
            if (!inTone && ++waits == 2) {
                rig.alarm.countdownStarted(); // even one started in a pause ends with it
                rig.sound.ending = true;
            }
        };
        rig.alarm.run();
        // Nothing after the step the close came in: no stillness, no quit step
        // (the close itself ends the program).
        QCOMPARE(rig.sound.calls.size(), inTone ? 7 : 8);
        QCOMPARE(rig.sound.calls.last(), lastStep);
        QCOMPARE(rig.sound.finished, 0);
        QVERIFY(!rig.alarm.isRunning());
    }

    // A close while the alarm holds still after its sound ends it there: the
    // close itself ends the program, so neither the end of the countdown nor
    // the quit step follows.
    void aCloseDuringTheStillnessEndsTheAlarmAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("quitFlag");
        QTest::newRow("after the tones") << u"Piep"_qs << u"1"_qs;
        QTest::newRow("after a sound file") << u"Klang"_qs << u"1"_qs;
        QTest::newRow("without the quit option") << u"Piep"_qs << u"0"_qs;
    }

    void aCloseDuringTheStillnessEndsTheAlarmAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, quitFlag);
        Rig rig;
        rig.settings.alarmKind = kind;
        rig.settings.soundFile = u"/tee/gong.wav"_qs;
        rig.settings.beepCount = 1;
        rig.settings.quitFlag = quitFlag;
        rig.sound.duringStillness = [&] { rig.sound.ending = true; };
        rig.alarm.run();
        QCOMPARE(rig.sound.calls.last(), u"still 2000"_qs);
        QVERIFY(!rig.alarm.isRunning());
    }

    void settingsChangedDuringAPauseApplyToTheNextTone()
    {
        Rig rig;
        rig.settings.beepCount = 2;
        rig.settings.beepFrequency = 65536 + 800; // only the low 16 bits count
        rig.settings.quitFlag = u"0"_qs;
        rig.sound.duringWait = [&] {
            QVERIFY(rig.alarm.isRunning());
            rig.settings.beepFrequency = 1000;
            rig.settings.beepLength = 100;
            rig.settings.beepCount = 9; // the count was taken before the first tone
        };
        rig.alarm.run();
        QCOMPARE(rig.sound.calls.filter(u"tone"_qs), (QStringList{u"tone 800 250"_qs, u"tone 1000 100"_qs}));
        QVERIFY(!rig.sound.calls.contains(u"quit"_qs));
    }

    void aCountdownStartedDuringTheAlarmRunsOn()
    {
        Rig rig;
        rig.settings.beepCount = 1;
        rig.sound.duringWait = [&] { rig.alarm.countdownStarted(); };
        rig.alarm.run();
        QVERIFY(rig.sound.calls.contains(u"end"_qs));
        QVERIFY(!rig.sound.calls.contains(u"timer off"_qs));
        QCOMPARE(rig.sound.calls.last(), u"quit"_qs); // the quit option still ends the program
        // The next alarm, with no start in between, ends its countdown again.
        rig.sound.duringWait = {};
        rig.alarm.run();
        QCOMPARE(rig.sound.calls.count(u"timer off"_qs), 1);
    }

    void aCountdownThatRunsOutDuringTheAlarmGetsItsOwn()
    {
        Rig rig;
        rig.settings.beepCount = 1;
        rig.settings.quitFlag = u"0"_qs;
        int waits = 0;
        rig.sound.duringWait = [&] {
            if (++waits == 1) {
                // A one-second countdown started in the pause, and its tick.
                rig.alarm.countdownStarted();
                rig.alarm.run();
            }
        };
        rig.alarm.run();
        QVERIFY(!rig.alarm.isRunning());
        QCOMPARE(rig.sound.calls.count(u"tone 800 250"_qs), 2);
        QCOMPARE(rig.sound.calls.count(u"still 2000"_qs), 2);
        // The first alarm leaves the timer to the second, which switches it off.
        QCOMPARE(rig.sound.calls.filter(QRegularExpression(u"^(end|timer off)$"_qs)),
                 (QStringList{u"end"_qs, u"end"_qs, u"timer off"_qs}));
    }

    void anAlarmThatCannotBeHeardSaysSo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fails");
        QTest::newRow("tones heard") << u"Piep"_qs << false;
        QTest::newRow("tones unheard") << u"Piep"_qs << true;
        QTest::newRow("file unheard") << u"Klang"_qs << true;
        QTest::newRow("no sound asked for") << u"stumm"_qs << true;
    }

    void anAlarmThatCannotBeHeardSaysSo()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fails);
        Rig rig;
        rig.settings.alarmKind = kind;
        rig.settings.beepCount = 1;
        rig.sound.soundFails = fails;
        rig.alarm.run();
        const bool unheard = fails && kind != u"stumm"_qs;
        QCOMPARE(rig.sound.calls.contains(u"not heard"_qs), unheard);
        if (unheard) // after the sound, beside the message, and the alarm goes on
            QCOMPARE(
                rig.sound.calls.mid(rig.sound.calls.indexOf(u"not heard"_qs)),
                (QStringList{u"not heard"_qs, u"still 2000"_qs, u"end"_qs, u"timer off"_qs, u"quit"_qs}));
    }

    // The tones ring in the file's place, then the box says why.
    void aSoundFileThatCannotBeOpenedRingsTheTones()
    {
        QStringList reported;
        HandlerGuard::setReporter([&](const QString &message) { reported << message; });
        Rig rig;
        rig.settings.alarmKind = u"Klang"_qs;
        rig.settings.soundFile = u"/nirgends.wav"_qs;
        rig.sound.fileError = u"Couldn't open '/nirgends.wav'"_qs;
        rig.settings.beepCount = 2;
        bool boxBeforeTones = false;
        rig.sound.beforeTone = [&] { boxBeforeTones = boxBeforeTones || !reported.isEmpty(); };
        rig.alarm.run();
        HandlerGuard::setReporter({});
        QCOMPARE(reported, QStringList{u"Couldn't open '/nirgends.wav'"_qs});
        // No stillness after the box; the countdown ends and the quit step follows.
        QCOMPARE(rig.sound.calls.mid(4),
                 (QStringList{u"file /nirgends.wav"_qs, u"tone 800 250"_qs, u"wait 250"_qs,
                              u"tone 800 250"_qs, u"wait 250"_qs, u"end"_qs, u"timer off"_qs, u"quit"_qs}));
        QCOMPARE(rig.sound.finished, 1);
        QVERIFY(!boxBeforeTones);
    }

    // The tone series, for the alarm and the trial alike.
    void countTonesEachFollowedByItsPause_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("two") << 2 << 800
                             << QStringList{u"tone 800 250"_qs, u"wait 100"_qs, u"tone 800 250"_qs,
                                            u"wait 100"_qs};
        QTest::newRow("only the low 16 bits of the frequency")
            << 1 << 65536 + 1000 << QStringList{u"tone 1000 250"_qs, u"wait 100"_qs};
        QTest::newRow("none") << 0 << 800 << QStringList{};
        QTest::newRow("a count below 0") << -3 << 800 << QStringList{};
    }

    void countTonesEachFollowedByItsPause()
    {
        QFETCH(int, count);
        QFETCH(int, frequency);
        QFETCH(QStringList, calls);

        FakeAlarmSound sound;
        QVERIFY(AlarmSequence::playTones(sound, count, [&] {
            return AlarmSequence::Tone{frequency, 250, 100};
        }));
        QCOMPARE(sound.calls, calls);
        // A series that sounded is finished; one without tones has nothing to finish.
        QCOMPARE(sound.finished, count > 0 ? 1 : 0);
    }

    void eachToneAsksForItsValues()
    {
        FakeAlarmSound sound;
        int asked = 0;
        QVERIFY(AlarmSequence::playTones(sound, 3, [&] {
            ++asked;
            return AlarmSequence::Tone{100 * asked, 10 * asked, asked};
        }));
        QCOMPARE(sound.calls, (QStringList{u"tone 100 10"_qs, u"wait 1"_qs, u"tone 200 20"_qs, u"wait 2"_qs,
                                           u"tone 300 30"_qs, u"wait 3"_qs}));
    }

    // Tones that take no time at all end the series at the first of them,
    // whatever the count: the window is not held while they are counted off.
    void tonesWithoutLengthAndPauseEndTheSeries_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pause");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("zero length, zero pause") << 0 << 0 << QStringList{};
        QTest::newRow("negative length and pause") << -5 << -2147483647 - 1 << QStringList{};
        QTest::newRow("zero length, negative pause") << 0 << -1 << QStringList{};
        // Either one taking time keeps the series going.
        QTest::newRow("a pause of 1 ms") << 0 << 1 << QStringList{u"tone 800 0"_qs, u"wait 1"_qs};
        QTest::newRow("a tone of 1 ms") << 1 << 0 << QStringList{u"tone 800 1"_qs, u"wait 0"_qs};
    }

    void tonesWithoutLengthAndPauseEndTheSeries()
    {
        QFETCH(int, length);
        QFETCH(int, pause);
        QFETCH(QStringList, calls);

        FakeAlarmSound sound;
        int tones = 0;
        // A series that went on would be ended here, as a close ends it.
        sound.beforeTone = [&] { sound.ending = ++tones == 3; };
        const bool over = AlarmSequence::playTones(sound, 2147483647, [&] {
            return AlarmSequence::Tone{800, length, pause};
        });
        QCOMPARE(sound.calls.mid(0, 2), calls);
        QCOMPARE(over, calls.isEmpty());
        if (!calls.isEmpty())
            QCOMPARE(tones, 3);
    }

    void stopsWhenTheProgramEnds()
    {
        FakeAlarmSound sound;
        sound.duringWait = [&] { sound.ending = true; };
        QVERIFY(!AlarmSequence::playTones(sound, 4, [] { return AlarmSequence::Tone{800, 250, 250}; }));
        QCOMPARE(sound.calls, (QStringList{u"tone 800 250"_qs, u"wait 250"_qs}));
        QCOMPARE(sound.finished, 0);
    }
};

QTEST_GUILESS_MAIN(TestAlarmSequence)
#include "test_alarm_sequence.moc"
