/*
 * Tests the Update signals that LauncherEntry broadcasts on the session bus, by listening as a
 * dock would. Each data row is a list of step codes that become calls on an entry using one
 * connection, while a RecordingDock on a second connection turns the signals into lines of text. A
 * BusMarker confirms that everything sent has arrived before the lines are compared. One private
 * bus serves the whole class, and the last test uses a connection that never opens.
 */
#include "BusMarker.h"
#include "desktop/LauncherEntry.h"
#include "PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

// A dock as far as the program's entry goes: it records every Update signal
// on the bus, whoever sends it, as "uri progress visible urgent".
class RecordingDock : public QObject {
    Q_OBJECT

public:
    QStringList updates;
    // The property names of each signal that broke the expected form; an empty list means that all
    // were well formed.
    QStringList wrongTypes;

public slots:
    // Qt D-Bus fills in the trailing QDBusMessage itself; it is not one of the signal's arguments.
    // The parameter types must match the SLOT strings used to connect and disconnect.
    void onUpdate(const QString &appUri, const QVariantMap &properties, const QDBusMessage &message)
    {
        const QVariant progress = properties.value(u"progress"_qs);
        const QVariant visible = properties.value(u"progress-visible"_qs);
        const QVariant urgent = properties.value(u"urgent"_qs);
        if (progress.userType() != QMetaType::Double || visible.userType() != QMetaType::Bool ||
            urgent.userType() != QMetaType::Bool || properties.size() != 3 || message.path().isEmpty())
            wrongTypes << QStringList(properties.keys()).join(u',');
        updates << u"%1 %2 %3 %4"_qs.arg(appUri)
                       .arg(progress.toDouble())
                       .arg(int(visible.toBool()))
                       .arg(int(urgent.toBool()));
    }
};

class TestLauncherEntry : public QObject {
    Q_OBJECT

    PrivateSessionBus m_bus;

    // Inside this class the name hides QObject::connect.
    QDBusConnection connect(const QString &role) { return m_bus.connect(role); }

private slots:
    void initTestCase()
    {
        // An empty string means the bus is up; a failure here makes Qt Test skip the test
        // functions.
        const QString failure = m_bus.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    void cleanupTestCase() { m_bus.stop(); }

    // Steps: "p<share>" shows progress, "u" urgent, "e" ends urgent, "c"
    // clears. Then the signals the dock saw, in order; a step that changes
    // nothing sends none.
    void whatTheDockSees_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("seen");
        const QString uri = u"application://de.ziehwart.Zieh.desktop"_qs;
        const auto update = [&](const char *rest) { return uri + u' ' + QString::fromLatin1(rest); };
        // Eight steps give five signals, as the repeated p0.25, u and e change nothing. Urgent
        // hides the progress but keeps its value, hence "1 0 1", and ending it does not bring the
        // progress back: "1 0 0".
        QTest::newRow("a countdown to its alarm, then the window comes back")
            << QStringList{u"p0"_qs, u"p0.25"_qs, u"p0.25"_qs, u"p1"_qs, u"u"_qs, u"u"_qs, u"e"_qs, u"e"_qs}
            << QStringList{update("0 1 0"), update("0.25 1 0"), update("1 1 0"), update("1 0 1"),
                           update("1 0 0")};
        QTest::newRow("shares outside 0 to 1 are cut")
            << QStringList{u"p-0.5"_qs, u"p1.5"_qs} << QStringList{update("0 1 0"), update("1 1 0")};
        // One signal both shows the new progress and drops urgent; there is no separate one in
        // between.
        QTest::newRow("a new countdown after the alarm ends urgent")
            << QStringList{u"p0.5"_qs, u"u"_qs, u"p0"_qs}
            << QStringList{update("0.5 1 0"), update("0.5 0 1"), update("0 1 0")};
        // Unlike the end of urgent, clearing also sets the progress value back to 0.
        QTest::newRow("cleared at the end")
            << QStringList{u"p0.5"_qs, u"c"_qs, u"c"_qs} << QStringList{update("0.5 1 0"), update("0 0 0")};
        QTest::newRow("urgent cleared at the end")
            << QStringList{u"u"_qs, u"c"_qs} << QStringList{update("0 0 1"), update("0 0 0")};
        QTest::newRow("nothing shown, nothing to clear") << QStringList{u"e"_qs, u"c"_qs} << QStringList{};
    }

    void whatTheDockSees()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, seen);
        RecordingDock dock;
        QDBusConnection dockBus = connect(u"dock"_qs);
        // Empty service and path match any sender and object. The dock must subscribe before the
        // entry acts, since D-Bus does not keep signals for late listeners.
        QVERIFY(dockBus.connect(QString(), QString(), u"com.canonical.Unity.LauncherEntry"_qs, u"Update"_qs,
                                &dock, SLOT(onUpdate(QString, QVariantMap, QDBusMessage))));
        BusMarker marker(dockBus);
        const QDBusConnection program = connect(u"program"_qs);
        {
            // The inner block destroys the entry before the marker is checked, so a signal sent on
            // destruction would be compared too.
            LauncherEntry entry(program, u"de.ziehwart.Zieh"_qs);
            for (const QString &step : steps) {
                // The rest of the step is the share, so "p-0.5" calls showProgress(-0.5).
                if (step.startsWith(u'p'))
                    entry.showProgress(step.mid(1).toDouble());
                else if (step == u"u")
                    entry.showUrgent();
                else if (step == u"e")
                    entry.endUrgent();
                else if (step == u"c")
                    entry.clear();
            }
        }
        QVERIFY(marker.passedFrom(program)); // all that was sent has come
        QCOMPARE(dock.updates, seen);
        QCOMPARE(dock.wrongTypes, QStringList{});
        // Ends the subscription while dock still exists; the next data row connects a dock of its
        // own.
        dockBus.disconnect(QString(), QString(), u"com.canonical.Unity.LauncherEntry"_qs, u"Update"_qs, &dock,
                           SLOT(onUpdate(QString, QVariantMap, QDBusMessage)));
    }

    void withoutABusNothingFails()
    {
        LauncherEntry entry(QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_qs, u"none"_qs),
                            u"de.ziehwart.Zieh"_qs);
        QElapsedTimer clock;
        clock.start();
        entry.showProgress(0.5);
        entry.showUrgent();
        entry.endUrgent();
        entry.clear(); // does not wait for a bus that is not there
        // Confirms that the calls above really ran without a bus.
        QVERIFY(!QDBusConnection(u"none"_qs).isConnected());
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestLauncherEntry)
#include "test_launcher_entry.moc"
