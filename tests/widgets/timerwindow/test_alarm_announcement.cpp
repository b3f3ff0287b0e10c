#include "GuiTestMain.h"
#include "ShowCounter.h"
#include "widgets/timerwindow/AlarmAnnouncement.h"

#include <QAccessible>
#include <QTimer>

#include <optional>

namespace {

// A window with the announcement, and another one, which can take the front.
struct Windows {
    explicit Windows(int bound = AlarmAnnouncement::kFrontWaitMs) : frontWaitMs(bound)
    {
        window.setGeometry(10, 10, 200, 100);
        other.setGeometry(300, 10, 200, 100);
        window.show();
        other.show();
    }
    bool toFront(QWidget &w)
    {
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    // Announces, and starts the marker that fires once the front wait's limit
    // has passed: timers fire in the order of their due times, and the
    // marker's is twice as far off (a coarse timer moves by 5% at most).
    void announce(const QString &message)
    {
        announcement->announce(message);
        QTimer::singleShot(2 * frontWaitMs, &window, [this] { limitPassed = true; });
    }

    int frontWaitMs;
    QWidget window;
    AlarmAnnouncement *announcement = new AlarmAnnouncement(&window, frontWaitMs);
    ShowCounter showings{announcement};
    QWidget other;
    bool limitPassed = false;
};

// A bound that the window coming to the front in the test never reaches.
constexpr int kLongWaitMs = 600000;
// A bound that the tests wait out.
constexpr int kShortWaitMs = 100;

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
        Windows w(kLongWaitMs);
        QVERIFY(w.toFront(w.other));
        w.announcement->announce(u"Tee!"_qs);
        QCoreApplication::processEvents();
        QVERIFY(!w.announcement->isVisible());
        QVERIFY(w.toFront(w.window));
        QTRY_VERIFY(w.announcement->isVisible());
        QCOMPARE(w.showings.shown, 1);
    }

    void theLimitAfterTheFrontBringsNoSecondShowing()
    {
        Windows w(kShortWaitMs);
        QVERIFY(w.toFront(w.other));
        w.announce(u"Tee!"_qs);
        QVERIFY(w.toFront(w.window));
        QTRY_VERIFY(w.limitPassed);
        QVERIFY(w.announcement->isVisible());
        QCOMPARE(w.showings.shown, 1);
    }

    void butNotLongerThanItsLimit()
    {
        Windows w(kShortWaitMs);
        QVERIFY(w.toFront(w.other));
        // Half the limit: a timer due before the front wait's, and so fired before it.
        std::optional<bool> shownAtHalf;
        QTimer::singleShot(kShortWaitMs / 2, &w.window, [&] { shownAtHalf = w.announcement->isVisible(); });
        w.announce(u"Tee!"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(w.limitPassed, 20000);
        QCOMPARE(shownAtHalf, std::optional<bool>(false));
        QVERIFY(w.announcement->isVisible());
        QCOMPARE(w.showings.shown, 1);
    }

    void aMessageWithdrawnWhileItWaitsIsNotShown()
    {
        Windows w(kShortWaitMs);
        QVERIFY(w.toFront(w.other));
        w.announce(u"Tee!"_qs);
        w.announcement->withdraw();
        QVERIFY(w.toFront(w.window));
        QTRY_VERIFY(w.limitPassed);
        QVERIFY(!w.announcement->isVisible());
        QCOMPARE(w.showings.shown, 0);
    }
};

ZIEH_GUI_TEST_MAIN(TestAlarmAnnouncement)
#include "test_alarm_announcement.moc"
