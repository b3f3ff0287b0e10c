#include "EventLoopMarker.h"
#include "GuiTestMain.h"
#include "TimerWindowHarness.h"

#include <QRegularExpression>

namespace {

QStringList progressCalls(const QStringList &calls)
{
    return calls.filter(QRegularExpression(u"^progress "_qs));
}

} // namespace

// What the timer window shows on its task-bar entry: the share of the run time
// passed at every tick, urgent at the alarm until the window is in front, and
// nothing once it closes.
class TestLauncherProgress : public QObject {
    Q_OBJECT

private slots:
    void theShareOfTheRunTimePassed_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("how"); // "start", "preset 1" or a one-click argument
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QStringList>("lastShares");
        const QByteArray quiet = "[Grundeinstellungen]\nMinimieren=0\nBeenden=0\n";
        QTest::newRow("Start at 1:00") << quiet + "[Laufzeit]\nVoreinstellung=4\n"
                                       << u"start"_qs << 15
                                       << QStringList{u"progress 0.000"_qs, u"progress 0.017"_qs,
                                                      u"progress 0.233"_qs, u"progress 0.250"_qs};
        QTest::newRow("a preset of 100 s") << quiet + "[Voreinstellungen]\nTaste1Zeit=100\n"
                                           << u"preset 1"_qs << 3
                                           << QStringList{u"progress 0.000"_qs, u"progress 0.010"_qs,
                                                          u"progress 0.020"_qs, u"progress 0.030"_qs};
        QTest::newRow("one click, 75 s") << quiet << u"75"_qs << 30
                                         << QStringList{u"progress 0.000"_qs, u"progress 0.013"_qs,
                                                        u"progress 0.387"_qs, u"progress 0.400"_qs};
    }

    void theShareOfTheRunTimePassed()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, how);
        QFETCH(int, ticks);
        QFETCH(QStringList, lastShares);
        TimerWindowHarness h;
        h.writeIni(ini);
        const bool oneClick = how != u"start" && !how.startsWith(u"preset");
        h.start(oneClick ? std::optional<QString>(how) : std::nullopt);
        QVERIFY(progressCalls(h.launcher.calls).size() == (oneClick ? 1 : 0));
        if (how == u"start")
            QTest::mouseClick(h.startButton(), Qt::LeftButton);
        else if (!oneClick)
            QTest::mouseClick(h.preset(how.mid(7).toInt()), Qt::LeftButton);
        h.tick(ticks);
        const QStringList shown = progressCalls(h.launcher.calls);
        QCOMPARE(shown.size(), ticks + 1); // the start, then every tick
        QCOMPARE(shown.first(), lastShares.first());
        QCOMPARE(shown.mid(1, 1) + shown.mid(shown.size() - 2), lastShares.mid(1));
        QVERIFY(!h.launcher.calls.contains(u"urgent"_qs));
    }

    void aRestartBeginsAgainAtNothing()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\n[Laufzeit]\nVoreinstellung=4\n");
        h.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.tick(30);
        QCOMPARE(h.launcher.calls.last(), u"progress 0.500"_qs);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        QCOMPARE(h.launcher.calls.last(), u"progress 0.000"_qs);
        h.tick(6);
        QCOMPARE(h.launcher.calls.last(), u"progress 0.100"_qs);
    }

    // managesOwnWindow false: the alarm does not bring the window to the
    // front itself (as under Wayland), so another window stays active.
    void urgentAtTheAlarmUntilTheWindowIsInFront()
    {
        TimerWindowHarness h;
        h.managesOwnWindow = false;
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\nBeenden=0\n");
        h.start();
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        h.slider()->setValue(1);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.tick(14);
        QCOMPARE(h.launcher.calls.last(), u"progress 0.933"_qs);
        h.tick();
        QCOMPARE(h.launcher.calls.last(), u"urgent"_qs);
        // Nothing brings the window to the front meanwhile.
        QVERIFY(eventLoopPassed());
        QVERIFY(other.isActiveWindow());
        QCOMPARE(h.launcher.calls.last(), u"urgent"_qs);
        h.window->activateWindow();
        QTRY_COMPARE(h.launcher.calls.last(), u"endUrgent"_qs);
        h.window->close();
        QCOMPARE(h.launcher.calls.last(), u"clear"_qs);
    }

    // With the quit option the alarm closes the window: the entry is cleared.
    void anAlarmThatEndsTheProgramClearsTheEntry()
    {
        TimerWindowHarness h;
        h.start();
        h.slider()->setValue(1);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.tick(15);
        QCOMPARE(h.app.terminations, 1);
        const qsizetype urgent = h.launcher.calls.indexOf(u"urgent"_qs);
        QVERIFY(urgent > 0);
        QCOMPARE(h.launcher.calls.last(), u"clear"_qs);
        QVERIFY(progressCalls(h.launcher.calls.mid(urgent)).isEmpty());
    }

    // The notification area's "&Close" ends the event loop without closing
    // the window; the entry is cleared as the window goes.
    void clearedWhenTheWindowGoesWithoutClosing()
    {
        TimerWindowHarness h;
        h.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        QVERIFY(!h.launcher.calls.contains(u"clear"_qs));
        FakeLauncherEntry &launcher = h.launcher;
        h.window.reset();
        QCOMPARE(launcher.calls.last(), u"clear"_qs);
    }
};

ZIEH_GUI_TEST_MAIN(TestLauncherProgress)
#include "test_launcher_progress.moc"
