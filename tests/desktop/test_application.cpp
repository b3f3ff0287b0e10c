/*
 * Tests how Application minimizes and restores its main window and how its blocking waits run the
 * Qt event loop, with user input let in or dropped. The input tests queue a single-shot timer
 * first and then block in wait(), so the timer's lambda acts while the wait is under way. wait()
 * is expected to return true once its time has run out and false when the program is told to exit.
 */
#include "desktop/Application.h"
#include "EventLoopMarker.h"
#include "GuiTestMain.h"
#include "PlatformFakes.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QHoverEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <ctime>

namespace {

// A window with a button, as the timer window has its Start.
struct Window {
    QWidget window;
    // window must stay declared before button: the button is constructed as its child, and the
    // window's destructor deletes it.
    QPushButton *button = new QPushButton(QStringLiteral("Start"), &window);
    int clicks = 0;

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        // The captured this stays valid because the QWidget member makes Window neither copyable
        // nor movable.
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void minimizingLaterWaitsForTheCurrentHandler()
    {
        QMainWindow window;
        Application application(u"Zieh"_qs);
        application.setMainWindow(&window);
        window.show();
        application.minimizeLater();
        // No event loop has run since the request, so the window must be unchanged; QTRY_VERIFY
        // then runs the loop and lets the request take effect.
        QVERIFY(!window.isMinimized());
        QTRY_VERIFY(window.isMinimized());
        application.restore();
        QVERIFY(!window.isMinimized());
    }

    void waitingForTheWindowSystemSleepsButDeliversTimers()
    {
        RecordingApplication application;
        int ticks = 0;
        QTimer timer;
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start();
        QElapsedTimer wall;
        // std::clock() counts the processor time of the process, not elapsed time, so comparing it
        // with the wall clock tells sleeping from spinning: a wait of 200 ms may use less than 50
        // ms of CPU.
        const std::clock_t cpuBefore = std::clock();
        wall.start();
        application.letWindowSystemCatchUp();
        const double cpuMs = 1000.0 * double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        const qint64 wallMs = wall.elapsed();
        QVERIFY2(wallMs >= Application::kWindowSettleMs - 5, qPrintable(QString::number(wallMs)));
        // At 50 ms an interval, three ticks need about 150 ms in which the wait keeps delivering
        // events.
        QVERIFY(ticks >= 3);
        // It sleeps between events: a spinning wait would burn the whole time.
        QVERIFY2(cpuMs < wallMs / 4.0, qPrintable(u"%1 ms CPU in %2 ms"_qs.arg(cpuMs).arg(wallMs)));
    }

    void userInputOnlyWhereTheAlarmLetsItIn_data()
    {
        QTest::addColumn<bool>("userInput");
        QTest::newRow("during a tone") << false;
        QTest::newRow("during a long pause") << true;
    }

    void userInputOnlyWhereTheAlarmLetsItIn()
    {
        QFETCH(bool, userInput);
        Window w;
        Application wait(u"Zieh"_qs);
        int timerTicks = 0;
        // Firing after 20 ms puts the input well inside the 200 ms wait.
        QTimer::singleShot(20, &w.window, [&] {
            ++timerTicks;
            QTest::mouseClick(w.button, Qt::LeftButton);
            QTest::keyClick(w.button, Qt::Key_Space);
        });
        QVERIFY(wait.wait(200, userInput));
        QCOMPARE(timerTicks, 1); // timers are delivered either way
        // With input let in, the mouse click and the Space key each press the button once, which
        // makes 2; otherwise neither counts.
        QCOMPARE(w.clicks, userInput ? 2 : 0);
        // Dropped, not kept for later.
        QVERIFY(eventLoopPassed());
        QCOMPARE(w.clicks, userInput ? 2 : 0);
        // Afterwards the window takes input again.
        QTest::mouseClick(w.button, Qt::LeftButton);
        // One more click after the wait gives 2 + 1 = 3 or 0 + 1 = 1, so the block on input ended
        // with the wait.
        QCOMPARE(w.clicks, userInput ? 3 : 1);
    }

    void aCloseComesThroughDuringATone()
    {
        Window w;
        Application wait(u"Zieh"_qs);
        // close() sends a close event, not mouse or key input, so it must take effect although the
        // wait shuts user input out.
        QTimer::singleShot(20, &w.window, [&] { w.window.close(); });
        QVERIFY(wait.wait(200, false));
        QVERIFY(!w.window.isVisible());
    }

    // The pointer's coming and going is no input: a widget that saw it come
    // sees it go.
    void hoveringComesThroughDuringATone()
    {
        Window w;
        struct Watch : QObject {
            QList<QEvent::Type> seen;
            bool eventFilter(QObject *, QEvent *event) override
            {
                // Other events, such as paints, are left out so that the list can be compared
                // exactly. Sitting on the button, this filter sees only what got past any
                // application-wide filter.
                if (event->type() == QEvent::Enter || event->type() == QEvent::HoverMove)
                    seen << event->type();
                // False passes the event on to the button; the filter only watches.
                return false;
            }
        } watch;
        w.button->installEventFilter(&watch);
        Application wait(u"Zieh"_qs);
        QTimer::singleShot(20, &w.window, [&] {
            const QPointF at(5, 5);
            QEnterEvent enter(at, at, w.button->mapToGlobal(at));
            QHoverEvent hover(QEvent::HoverMove, at, w.button->mapToGlobal(at), at);
            QCoreApplication::sendEvent(w.button, &enter);
            QCoreApplication::sendEvent(w.button, &hover);
        });
        QVERIFY(wait.wait(200, false));
        QCOMPARE(watch.seen, (QList<QEvent::Type>{QEvent::Enter, QEvent::HoverMove}));
    }

    void theTrayMenuTakesInputDuringATone()
    {
        // The tray's menu is a popup of its own, without a parent widget.
        QMenu menu;
        int triggered = 0;
        QAction *close = menu.addAction(QStringLiteral("&Close"));
        connect(close, &QAction::triggered, this, [&] { ++triggered; });
        Application wait(u"Zieh"_qs);
        QTimer::singleShot(20, this, [&] {
            menu.popup(QPoint(10, 10));
            // The click goes to the menu itself, at the centre of the entry's rectangle, and only
            // after popup() has shown it.
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(close).center());
        });
        QVERIFY(wait.wait(300, false));
        QCOMPARE(triggered, 1);
    }

    // Last: once told to exit, the application's event loops stay ended.
    void theProgramEndingEndsTheWaitAtOnce()
    {
        Application wait(u"Zieh"_qs);
        QTimer::singleShot(50, this, [] { QCoreApplication::exit(0); });
        QElapsedTimer wall;
        wall.start();
        // The exit comes after 50 ms, so the wait must break off and return false; the 10 s limit
        // leaves room for a slow machine yet stays far below the 60 s asked for.
        QVERIFY(!wait.wait(60000, false));
        QVERIFY2(wall.elapsed() < 10000, qPrintable(QString::number(wall.elapsed())));
        // And a later wait does not begin.
        wall.restart();
        // No timer is pending now, so only the earlier exit can end this wait early. It lets user
        // input in, which shows that the exit counts in both modes.
        QVERIFY(!wait.wait(60000, true));
        QVERIFY2(wall.elapsed() < 10000, qPrintable(QString::number(wall.elapsed())));
    }
};

ZIEH_GUI_TEST_MAIN(TestApplication)
#include "test_application.moc"
