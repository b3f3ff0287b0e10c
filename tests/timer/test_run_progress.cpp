/*
 * Checks how RunProgress turns the seconds remaining into the share of the run that has passed,
 * from 0 to 1. The tables feed one object several remaining times in turn, because a time beyond
 * the run time changes what the later ones are measured against.
 */
#include "timer/RunProgress.h"

#include <QTest>

#include <QList>

class TestRunProgress : public QObject {
    Q_OBJECT

private slots:
    // Each case: the run time started, then the remaining times seen in
    // turn, and the share expected at each.
    void theSharePassed_data()
    {
        QTest::addColumn<uint>("run");
        QTest::addColumn<QList<uint>>("remaining");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("a minute counted down") << 60u << QList<uint>{60, 59, 45, 30, 1, 0}
                                               << QList<double>{0, 1.0 / 60, 0.25, 0.5, 59.0 / 60, 1};
        QTest::newRow("a preset of odd seconds") << 100u << QList<uint>{99, 3} << QList<double>{0.01, 0.97};
        // 120 is more than 60 and becomes the new full time, so the share is 0; 90 then gives (120
        // - 90) / 120 = 0.25.
        QTest::newRow("the slider moved back beyond the run time")
            << 60u << QList<uint>{30, 120, 90} << QList<double>{0.5, 0, 0.25};
        QTest::newRow("the slider moved back within it")
            << 60u << QList<uint>{30, 45} << QList<double>{0.5, 0.25};
        QTest::newRow("a suspend took the rest") << 600u << QList<uint>{0} << QList<double>{1};
        // No division by zero: 0 of 0 counts as all passed, and 15 then becomes the full time.
        QTest::newRow("nothing started") << 0u << QList<uint>{0, 15} << QList<double>{1, 0};
    }

    void theSharePassed()
    {
        QFETCH(uint, run);
        QFETCH(QList<uint>, remaining);
        QFETCH(QList<double>, expected);
        QCOMPARE(remaining.size(), expected.size());
        RunProgress progress;
        progress.start(run);
        // One object takes the whole row; shares such as 1/60 are not exact in binary, hence the
        // tolerance.
        for (qsizetype i = 0; i < remaining.size(); ++i)
            QVERIFY2(qAbs(progress.passedShare(remaining[i]) - expected[i]) < 1e-9,
                     qPrintable(QStringLiteral("at %1 s remaining").arg(remaining[i])));
    }

    void aRestartTakesTheNewRunTime()
    {
        RunProgress progress;
        progress.start(600);
        QCOMPARE(progress.passedShare(300), 0.5);
        progress.start(60);
        QCOMPARE(progress.passedShare(60), 0.0);
        QCOMPARE(progress.passedShare(15), 0.75);
    }
};

QTEST_GUILESS_MAIN(TestRunProgress)
#include "test_run_progress.moc"
