/*
 * Plays series of tones into a fake sound that notes each tone and wait as text, and compares the
 * notes with what was asked for. The tones' values come from a function each test passes to play.
 * Hooks on the fake raise its ending flag in the middle of a series, as a closing program would.
 * The result of play tells the two ends apart: true when the series ended by itself, false when it
 * was cut short.
 */
#include "FakeAlarmSound.h"
#include "timer/BeepRepeater.h"

#include <QTest>

class TestBeepRepeater : public QObject {
    Q_OBJECT

private slots:
    void countTonesEachFollowedByItsPause_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("two") << 2 << 800
                             << QStringList{u"tone 800 250"_qs, u"wait 100"_qs, u"tone 800 250"_qs,
                                            u"wait 100"_qs};
        // 65536 + 1000 has 1000 in its low 16 bits, and that is what must sound.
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
        QVERIFY(BeepRepeater::play(sound, count, [&] { return BeepRepeater::Tone{frequency, 250, 100}; }));
        QCOMPARE(sound.calls, calls);
        // A series that sounded is finished; one without tones has nothing to finish.
        QCOMPARE(sound.finished, count > 0 ? 1 : 0);
    }

    void eachToneAsksForItsValues()
    {
        FakeAlarmSound sound;
        int asked = 0;
        // Values that grow with each call show that they are fetched anew for each tone: had they
        // been taken once, the three tones would be alike.
        QVERIFY(BeepRepeater::play(sound, 3, [&] {
            ++asked;
            return BeepRepeater::Tone{100 * asked, 10 * asked, asked};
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
        // The pause is the smallest int, so that adding the two values as ints would overflow.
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
        // The largest count there is: a series that counted off tones without length would not end
        // in a test's time.
        const bool over = BeepRepeater::play(sound, 2147483647, [&] {
            return BeepRepeater::Tone{800, length, pause};
        });
        // Only the first tone and its pause are compared, since a series that goes on has noted
        // more by the third tone. An empty list stays empty here.
        QCOMPARE(sound.calls.mid(0, 2), calls);
        QCOMPARE(over, calls.isEmpty());
        if (!calls.isEmpty())
            QCOMPARE(tones, 3);
    }

    void stopsWhenTheProgramEnds()
    {
        FakeAlarmSound sound;
        // The flag goes up in the first pause, so one of the four tones is heard and the series is
        // never marked finished.
        sound.duringWait = [&] { sound.ending = true; };
        QVERIFY(!BeepRepeater::play(sound, 4, [] { return BeepRepeater::Tone{800, 250, 250}; }));
        QCOMPARE(sound.calls, (QStringList{u"tone 800 250"_qs, u"wait 250"_qs}));
        QCOMPARE(sound.finished, 0);
    }
};

QTEST_GUILESS_MAIN(TestBeepRepeater)
#include "test_beep_repeater.moc"
