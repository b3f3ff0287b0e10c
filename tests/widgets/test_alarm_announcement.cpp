/*
 * Checks when an AlarmAnnouncement shows its message: at once if its window is active, otherwise
 * when the window becomes active or after kFrontWaitMs, whichever comes first. Each test builds a
 * Windows, brings one of its two windows to the front and then announces. ShowCounter counts the
 * showings, which tells one long showing from two. The tests run in real time, since they depend
 * on window activation and on the announcement's own time limit.
 */
#include "GuiTestMain.h"
#include "ShowCounter.h"
#include "widgets/AlarmAnnouncement.h"

#include <QAccessible>
#include <QElapsedTimer>

namespace {

// A window with the announcement, and another one, which can take the front.
struct Windows {
    QWidget window;
    // Owned by window as its child. It must stay declared between window and showings, since
    // members are initialised in this order and each needs the one before.
    AlarmAnnouncement *announcement = new AlarmAnnouncement(&window);
    ShowCounter showings{announcement};
    QWidget other;

    Windows()
    {
        window.setGeometry(10, 10, 200, 100);
        other.setGeometry(300, 10, 200, 100);
        window.show();
        other.show();
    }
    // False if the window does not become active in time; callers must check it, as the tests mean
    // nothing with the wrong window in front.
    bool toFront(QWidget &w)
    {
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
};

} // namespace

class TestAlarmAnnouncement : public QObject {
    Q_OBJECT

private slots:
    void inAWindowInFrontItShowsAtOnce()
    {
        Windows w;
        QVERIFY(w.toFront(w.window));
        QVERIFY(!w.announcement->isVisible());
        w.announcement->announce(u"Der Tee ist fertig!"_qs);
        QVERIFY(w.announcement->isVisible());
        QCOMPARE(w.showings.shown, 1);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w.announcement);
        QCOMPARE(iface->role(), QAccessible::Notification);
        QCOMPARE(iface->text(QAccessible::Name), u"Der Tee ist fertig!"_qs);
        // Each announcement shows anew, so that it is spoken again.
        w.announcement->announce(u"Noch einmal"_qs);
        QCOMPARE(w.showings.shown, 2);
        QCOMPARE(iface->text(QAccessible::Name), u"Noch einmal"_qs);
        w.announcement->withdraw();
        QVERIFY(!w.announcement->isVisible());
    }

    // Its words on the window coming to the front would cut the message short.
    void itWaitsForTheWindowToComeToTheFront()
    {
        Windows w;
        QVERIFY(w.toFront(w.other));
        w.announcement->announce(u"Tee!"_qs);
        // Gives a showing that came too early the chance to happen before the check.
        QCoreApplication::processEvents();
        QVERIFY(!w.announcement->isVisible());
        QVERIFY(w.toFront(w.window));
        QTRY_VERIFY(w.announcement->isVisible());
        QTest::qWait(AlarmAnnouncement::kFrontWaitMs + 200); // the time limit brings no second showing
        QCOMPARE(w.showings.shown, 1);
    }

    void butNotLongerThanItsLimit()
    {
        Windows w;
        QVERIFY(w.toFront(w.other));
        QElapsedTimer clock;
        clock.start();
        w.announcement->announce(u"Tee!"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(w.announcement->isVisible(), 20000);
        // The 50 ms allow for a timer that fires slightly early.
        QVERIFY(clock.elapsed() >= AlarmAnnouncement::kFrontWaitMs - 50);
        QCOMPARE(w.showings.shown, 1);
    }

    void aMessageWithdrawnWhileItWaitsIsNotShown()
    {
        Windows w;
        QVERIFY(w.toFront(w.other));
        w.announcement->announce(u"Tee!"_qs);
        w.announcement->withdraw();
        QVERIFY(w.toFront(w.window));
        // Both occasions for showing have now passed, the window's coming to the front and the
        // time limit.
        QTest::qWait(AlarmAnnouncement::kFrontWaitMs + 200);
        QVERIFY(!w.announcement->isVisible());
        QCOMPARE(w.showings.shown, 0);
    }
};

ZIEH_GUI_TEST_MAIN(TestAlarmAnnouncement)
#include "test_alarm_announcement.moc"
