/*
 * Checks the arithmetic and the texts of Countdown without a window or a real timer: the test sets
 * the remaining seconds or calls tick() itself. The cases cover the step between slider positions
 * and seconds, the texts made from the remaining time, the ticks down to zero and the share of the
 * run time that has passed. Each test builds its own Countdown where it needs one; only the
 * default locale outlasts a test, so it is reset after each.
 */
#include "timer/Countdown.h"

#include <QList>
#include <QLocale>
#include <QTest>

class TestCountdown : public QObject {
    Q_OBJECT

private slots:
    // A test that sets a default locale has it taken back, also when it fails.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void positionsAndSeconds()
    {
        // One position is 15 seconds, so 12 stands for 180.
        QCOMPARE(Countdown::secondsAt(0), 0u);
        QCOMPARE(Countdown::secondsAt(12), 180u);
        QCOMPARE(Countdown::secondsAt(40), 600u);
        // Presets go to the nearest step (never halfway for whole seconds) ...
        QCOMPARE(Countdown::nearestPosition(90), 6);
        // 100 / 15 is 6.67 and goes up to 7; 97 / 15 is 6.47 and goes down to 6.
        QCOMPARE(Countdown::nearestPosition(100), 7);
        QCOMPARE(Countdown::nearestPosition(97), 6);
        QCOMPARE(Countdown::nearestPosition(3700), 247); // the slider clamps it
        // ... the command line cuts toward zero.
        QCOMPARE(Countdown::positionBelow(210), 14);
        // 209 / 15 is 13.93, which rounding would make 14.
        QCOMPARE(Countdown::positionBelow(209), 13);
        QCOMPARE(Countdown::positionBelow(-90), -6);
    }

    void texts_data()
    {
        QTest::addColumn<uint>("seconds");
        QTest::addColumn<QString>("time");
        QTest::newRow("3:00") << 180u << u"3:00"_qs;
        QTest::newRow("single-digit seconds") << 65u << u"1:05"_qs;
        QTest::newRow("zero") << 0u << u"0:00"_qs;
        // Minutes run on past the hour: 3700 is 61 * 60 + 40.
        QTest::newRow("over an hour") << 3700u << u"61:40"_qs;
        // The largest 32-bit value, 71582788 * 60 + 15, must pass through without overflow or a
        // sign.
        QTest::newRow("largest") << 4294967295u << u"71582788:15"_qs;
    }

    void texts()
    {
        QFETCH(uint, seconds);
        QFETCH(QString, time);
        Countdown countdown;
        // The texts follow the remaining time alone; no start is needed.
        countdown.setRemaining(seconds);
        QCOMPARE(Countdown::timeText(seconds), time);
        QCOMPARE(countdown.title(), u"Zieh  (%1)"_qs.arg(time));
        QCOMPARE(countdown.startValueText(), u" Startwert: "_qs + time);
        QCOMPARE(countdown.remainingTimeText(), u" Restzeit: "_qs + time);
        QCOMPARE(countdown.sliderCaption(), u"Laufzeit einstellen: (%1)"_qs.arg(time));
    }

    void presetTimesShowTheMinutesWithinTheHour()
    {
        QCOMPARE(Countdown::presetTimeText(90, u":"_qs), u"1:30"_qs);
        // Whole hours drop out, unlike in timeText(): 3700 - 3600 leaves 100 seconds, shown as
        // 1:40.
        QCOMPARE(Countdown::presetTimeText(3700, u":"_qs), u"1:40"_qs);
        QCOMPARE(Countdown::presetTimeText(5, u"."_qs), u"0.05"_qs);
        // The sign drops out as well.
        QCOMPARE(Countdown::presetTimeText(-90, u":"_qs), u"1:30"_qs);
    }

    void aStartAtZeroRunsOneSecondAndTicksStopAtZero()
    {
        Countdown countdown;
        // A run of 0 is raised to 1, so the first tick finds a second to take off and reports the
        // end.
        countdown.start(0);
        QCOMPARE(countdown.remaining(), 1u);
        QVERIFY(countdown.tick());
        QCOMPARE(countdown.remaining(), 0u);
        countdown.start(3);
        QVERIFY(!countdown.tick());
        QVERIFY(!countdown.tick());
        QVERIFY(countdown.tick());
        QVERIFY(countdown.tick()); // never below zero
        QCOMPARE(countdown.remaining(), 0u);
    }

    // What stands between the hours and the minutes, quotes taken off.
    void theLocaleTimeSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("HH:mm") << u"de_DE"_qs << u":"_qs;
        QTest::newRow("H.mm") << u"fi_FI"_qs << u"."_qs;
        QTest::newRow("HH 'h' mm") << u"fr_CA"_qs << u" h "_qs;
        // The dot wanted is the one between H and mm, not the one that follows the quoted word
        // before the hour.
        QTest::newRow("'Kl'. H.mm") << u"nds_DE"_qs << u"."_qs;
    }

    void theLocaleTimeSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(QString, separator);
        // localeTimeSeparator() takes no argument and reads the default locale, which holds for
        // the whole process; cleanup() puts it back.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(Countdown::localeTimeSeparator(), separator);
    }

    void aTickTakesOffTheSecondsThatPassed_data()
    {
        QTest::addColumn<uint>("start");
        QTest::addColumn<uint>("passed");
        QTest::addColumn<uint>("left");
        QTest::newRow("ten of 180") << 180u << 10u << 170u;
        QTest::newRow("all but one") << 30u << 29u << 1u;
        QTest::newRow("exactly all") << 30u << 30u << 0u;
        // A plain unsigned 30 - 3600 would wrap round to over four billion seconds, so the tick
        // has to stop at 0.
        QTest::newRow("more than all") << 30u << 3600u << 0u;
        QTest::newRow("the largest") << 600u << 4294967295u << 0u;
    }

    void aTickTakesOffTheSecondsThatPassed()
    {
        QFETCH(uint, start);
        QFETCH(uint, passed);
        QFETCH(uint, left);
        Countdown countdown;
        countdown.start(start);
        // tick() returns true exactly when nothing is left.
        QCOMPARE(countdown.tick(passed), left == 0);
        QCOMPARE(countdown.remaining(), left);
    }
    // Each case: the run time started (0: none), then the remaining times
    // seen in turn, and the share expected at each.
    void theSharePassed_data()
    {
        QTest::addColumn<uint>("run");
        QTest::addColumn<QList<uint>>("remaining");
        QTest::addColumn<QList<double>>("expected");
        // The share is (run - remaining) / run: at 45 of 60 seconds it is 15 / 60 = 0.25.
        QTest::newRow("a minute counted down") << 60u << QList<uint>{60, 59, 45, 30, 1, 0}
                                               << QList<double>{0, 1.0 / 60, 0.25, 0.5, 59.0 / 60, 1};
        QTest::newRow("a preset of odd seconds") << 100u << QList<uint>{99, 3} << QList<double>{0.01, 0.97};
        // 120 exceeds the run time of 60 and becomes the new run time, with share 0. At 90 the
        // share is then 30 / 120 = 0.25; measured against 60 it would be negative.
        QTest::newRow("the slider moved back beyond the run time")
            << 60u << QList<uint>{30, 120, 90} << QList<double>{0.5, 0, 0.25};
        // 45 still fits into 60, so the run time stays and the share only falls back, from 0.5 to
        // 15 / 60.
        QTest::newRow("the slider moved back within it")
            << 60u << QList<uint>{30, 45} << QList<double>{0.5, 0.25};
        QTest::newRow("a suspend took the rest") << 600u << QList<uint>{0} << QList<double>{1};
        // With no run time there is nothing to divide by: 0 remaining counts as all passed, and 15
        // then becomes the run time, with share 0.
        QTest::newRow("nothing started") << 0u << QList<uint>{0, 15} << QList<double>{1, 0};
    }

    void theSharePassed()
    {
        QFETCH(uint, run);
        QFETCH(QList<uint>, remaining);
        QFETCH(QList<double>, expected);
        // The loop below uses one index for both lists, so a row of unequal lengths has to end
        // here.
        QCOMPARE(remaining.size(), expected.size());
        Countdown countdown;
        // start(0) would set a run of one second, not leave the countdown unstarted.
        if (run != 0)
            countdown.start(run);
        for (qsizetype i = 0; i < remaining.size(); ++i) {
            // One Countdown goes through all the values of a row, as an earlier value can raise
            // the run time that later ones are measured against.
            countdown.setRemaining(remaining[i]);
            // Shares such as 1 / 60 have no exact binary form, hence the tolerance.
            QVERIFY2(qAbs(countdown.passedShare() - expected[i]) < 1e-9,
                     qPrintable(QStringLiteral("at %1 s remaining").arg(remaining[i])));
        }
    }

    void aRestartTakesTheNewRunTime()
    {
        Countdown countdown;
        countdown.start(600);
        countdown.setRemaining(300);
        QCOMPARE(countdown.passedShare(), 0.5);
        // The old run time of 600 must not survive the restart: 60 remaining would then give 0.9,
        // not 0.
        countdown.start(60);
        QCOMPARE(countdown.passedShare(), 0.0);
        countdown.setRemaining(15);
        QCOMPARE(countdown.passedShare(), 0.75);
    }
};

QTEST_GUILESS_MAIN(TestCountdown)
#include "test_countdown.moc"
