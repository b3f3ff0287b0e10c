/*
 * Checks the centring as plain arithmetic on two sizes, then runs the window with managesOwnWindow
 * true and false. The flag has to be set before start(). With true the stored place is applied,
 * the moved one is saved and the alarm restores the window; with false the file keeps its place
 * and the window stays minimized.
 */
#include "GuiTestMain.h"
#include "TimerWindowHarness.h"
#include "widgets/timerwindow/FramePlacement.h"

// Where the window goes without a stored place; and where the window system
// keeps the window's place and its coming back to itself (Wayland), the
// window leaves both to it.
class TestWindowKeeping : public QObject {
    Q_OBJECT

private slots:
    void aFrameWithoutAStoredPlaceIsCentred_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        // Each extent is halved by itself: 300 - 152 = 148 for the height, where (600 - 305) / 2
        // would give 147.
        QTest::newRow("centred") << QSize(800, 600) << QSize(522, 305) << 139 << 148;
        QTest::newRow("odd sizes truncate") << QSize(1025, 769) << QSize(521, 301) << 512 - 260 << 384 - 150;
        // The result is negative, (-101, -52), and is not pushed back to the screen's edge.
        QTest::newRow("window larger than screen")
            << QSize(320, 200) << QSize(522, 305) << 160 - 261 << 100 - 152;
        // Only the low 16 bits of the monitor's extent count.
        QTest::newRow("16-bit cut") << QSize(65536 + 800, 65536 + 600) << QSize(0, 0) << 400 << 300;
    }

    void aFrameWithoutAStoredPlaceIsCentred()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QFETCH(int, left);
        QFETCH(int, top);
        QCOMPARE(FramePlacement::centredOn(screen, window), QPoint(left, top));
    }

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
        // Comparing with the flag also demands that the window is not at the stored place in the
        // false row.
        QCOMPARE(h.window->frameGeometry().topLeft() == QPoint(200, 150), managesOwnWindow);
        h.window->move(31, 41);
        h.window->close();
        QCOMPARE(h.storedInteger("Grundeinstellungen", "Links"), managesOwnWindow ? 31 : 200);
        QCOMPARE(h.storedInteger("Grundeinstellungen", "Oben"), managesOwnWindow ? 41 : 150);
    }

    void theAlarmRestoresTheWindowOnlyWhereTheProgramMay_data()
    {
        // Both tests take the same two rows.
        thePlaceIsAppliedAndKeptOnlyWhereTheProgramHasIt_data();
    }

    void theAlarmRestoresTheWindowOnlyWhereTheProgramMay()
    {
        QFETCH(bool, managesOwnWindow);
        TimerWindowHarness h;
        h.managesOwnWindow = managesOwnWindow;
        h.writeIni("[Grundeinstellungen]\nBeenden=0\n");
        h.start();
        // Position 1 is 15 s, so the 15 ticks below end with the alarm.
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
