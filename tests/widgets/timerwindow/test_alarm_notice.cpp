/*
 * Takes the timer window to its alarm through the harness and compares what the window asked of
 * the notifier, which the harness records as text in call order. An alarm adds a "notify
 * heading|message" entry; what follows depends on how the window ends, "withdraw" or
 * "keepAsRecord". The ini text decides which: with Beenden=0 the window outlives its alarm.
 */
#include "GuiTestMain.h"
#include "TimerWindowHarness.h"

#include <QToolButton>

namespace {

// Starts a countdown of the shortest run time and ticks it to its alarm.
void runShortestToTheAlarm(TimerWindowHarness &h)
{
    // One slider step is 15 s, so position 1 needs exactly 15 ticks.
    h.slider()->setValue(1);
    QTest::mouseClick(h.startButton(), Qt::LeftButton);
    h.tick(15);
}

} // namespace

class TestAlarmNotice : public QObject {
    Q_OBJECT

private slots:
    void theAlarmSendsOneNoticeWithHeadingAndMessage_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("notice");
        // Beenden=0 matters here: an alarm that ends the program adds a second entry, and the
        // comparison with a one-entry list would fail.
        QTest::newRow("defaults") << QByteArray("[Grundeinstellungen]\nBeenden=0\n")
                                  << u"notify Zieh-Wart|Der Tee ist fertig!"_qs;
        QTest::newRow("the user's own")
            << QByteArray("[Grundeinstellungen]\nBeenden=0\nTitel=Mein Tee\nMeldung=Trinken!\n")
            << u"notify Mein Tee|Trinken!"_qs;
    }

    void theAlarmSendsOneNoticeWithHeadingAndMessage()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, notice);
        TimerWindowHarness h;
        h.writeIni(ini);
        h.start();
        h.slider()->setValue(1);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        // After 14 of the 15 s nothing may have been sent; the next tick is the alarm.
        h.tick(14);
        QVERIFY(h.notifier.calls.isEmpty());
        h.tick();
        QCOMPARE(h.notifier.calls, QStringList{notice});
        QVERIFY(h.sound.calls.contains(u"still 2000"_qs)); // the alarm itself runs as before
    }

    void choosingTheNoticeRestoresTheWindow()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nBeenden=0\n");
        h.start();
        runShortestToTheAlarm(h);
        // Minimised only after the alarm, so the restored window must come from the activated
        // handler.
        h.window->showMinimized();
        QVERIFY(h.window->isMinimized());
        QVERIFY(h.notifier.activated);
        h.notifier.activated();
        QVERIFY(!h.window->isMinimized());
    }

    // Closed by the user, the notice goes with the window; ended by the
    // alarm, the notice stays as the alarm's record.
    void theNoticeIsWithdrawnWhenTheUserCloses()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nBeenden=0\n");
        h.start();
        runShortestToTheAlarm(h);
        h.window->close();
        QCOMPARE(h.notifier.calls.size(), 2);
        QCOMPARE(h.notifier.calls.last(), u"withdraw"_qs);
    }

    void anAlarmThatEndsTheProgramLeavesItsNotice()
    {
        TimerWindowHarness h;
        // No ini is written: by default the alarm ends the program.
        h.start();
        runShortestToTheAlarm(h);
        QCOMPARE(h.app.terminations, 1);
        QCOMPARE(h.notifier.calls.size(), 2);
        QVERIFY(h.notifier.calls.first().startsWith(u"notify "_qs));
        QCOMPARE(h.notifier.calls.last(), u"keepAsRecord"_qs);
    }

    void theSettingsTestButtonSendsNone()
    {
        TimerWindowHarness h;
        h.start();
        h.openSettings([&] {
            QTest::mouseClick(h.dialogChild<QToolButton>(u"testButton"_qs), Qt::LeftButton);
            // Proves that the click reached the test button; otherwise the empty notifier list
            // would prove nothing.
            QVERIFY(!h.sound.calls.isEmpty());
            h.settingsDialog.reject();
        });
        QVERIFY(h.notifier.calls.isEmpty());
    }
};

ZIEH_GUI_TEST_MAIN(TestAlarmNotice)
#include "test_alarm_notice.moc"
