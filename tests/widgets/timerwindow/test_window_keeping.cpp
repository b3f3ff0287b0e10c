#include "GuiTestMain.h"
#include "TimerWindowHarness.h"

// Where the window system keeps the window's place and its coming back to
// itself (Wayland), the window leaves both to it.
class TestWindowKeeping : public QObject {
    Q_OBJECT

private slots:
    void thePlaceIsAppliedAndKeptOnlyWhereTheProgramHasIt_data()
    {
        QTest::addColumn<bool>("managesOwnWindow");
        QTest::newRow("X11") << true;
        QTest::newRow("Wayland") << false;
    }

    void thePlaceIsAppliedAndKeptOnlyWhereTheProgramHasIt()
    {
        QFETCH(bool, managesOwnWindow);
        TimerWindowHarness h;
        h.managesOwnWindow = managesOwnWindow;
        h.writeIni("[Grundeinstellungen]\nLinks=200\nOben=150\nBeenden=0\n");
        h.start();
        QCOMPARE(h.window->frameGeometry().topLeft() == QPoint(200, 150), managesOwnWindow);
        h.window->move(31, 41);
        h.window->close();
        QCOMPARE(h.storedInteger("Grundeinstellungen", "Links"), managesOwnWindow ? 31 : 200);
        QCOMPARE(h.storedInteger("Grundeinstellungen", "Oben"), managesOwnWindow ? 41 : 150);
    }

    void theAlarmRestoresTheWindowOnlyWhereTheProgramMay_data()
    {
        thePlaceIsAppliedAndKeptOnlyWhereTheProgramHasIt_data();
    }

    void theAlarmRestoresTheWindowOnlyWhereTheProgramMay()
    {
        QFETCH(bool, managesOwnWindow);
        TimerWindowHarness h;
        h.managesOwnWindow = managesOwnWindow;
        h.writeIni("[Grundeinstellungen]\nBeenden=0\n");
        h.start();
        h.slider()->setValue(1);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.window->showMinimized();
        h.tick(15);
        QCOMPARE(h.heading(), u"Der Tee ist fertig!"_qs);
        QCOMPARE(h.notifier.calls.size(), 1); // the notice carries the alarm either way
        QCOMPARE(h.window->isMinimized(), !managesOwnWindow);
    }
};

ZIEH_GUI_TEST_MAIN(TestWindowKeeping)
#include "test_window_keeping.moc"
