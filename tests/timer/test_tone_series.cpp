/*
 * Checks how ToneSeries::play turns a count and a callable into tones and pauses on the sound it
 * is given. FakeAlarmSound writes the calls down as text, such as "tone 800 250" and "wait 100",
 * so one list compares both order and values. Its finished counter and ending flag show how a
 * series ended.
 */
#include "FakeAlarmSound.h"
#include "timer/ToneSeries.h"

#include <QTest>

class TestToneSeries : public QObject {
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
        // 65536 + 1000 keeps 1000 in its low 16 bits, so the tone is recorded at 1000.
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
        QVERIFY(ToneSeries::play(sound, count, [&] { return ToneSeries::Tone{frequency, 250, 100}; }));
        QCOMPARE(sound.calls, calls);
        // A series that sounded is finished; one without tones has nothing to finish.
        QCOMPARE(sound.finished, count > 0 ? 1 : 0);
    }

    void eachToneAsksForItsValues()
    {
        FakeAlarmSound sound;
        int asked = 0;
        // The values grow with asked: asking once for the whole series, or twice for one tone,
        // would change the list.
        QVERIFY(ToneSeries::play(sound, 3, [&] {
            ++asked;
            return ToneSeries::Tone{100 * asked, 10 * asked, asked};
        }));
        QCOMPARE(sound.calls, (QStringList{u"tone 100 10"_qs, u"wait 1"_qs, u"tone 200 20"_qs, u"wait 2"_qs,
                                           u"tone 300 30"_qs, u"wait 3"_qs}));
    }

    void stopsWhenTheProgramEnds()
    {
        FakeAlarmSound sound;
        sound.duringWait = [&] { sound.ending = true; };
        // The first pause sets ending, so play returns false after one tone of four and does not
        // finish the series.
        QVERIFY(!ToneSeries::play(sound, 4, [] { return ToneSeries::Tone{800, 250, 250}; }));
        QCOMPARE(sound.calls, (QStringList{u"tone 800 250"_qs, u"wait 250"_qs}));
        QCOMPARE(sound.finished, 0);
    }
};

QTEST_GUILESS_MAIN(TestToneSeries)
#include "test_tone_series.moc"
