#include "BusMarker.h"
#include "desktop/DesktopNotifier.h"
#include "PrivateSessionBus.h"
#include "StderrCapture.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

// The notification service as far as the program uses it: it records each
// call and numbers the notices from 7 on, or refuses them in words of its own.
class FakeNotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice {
        QString appName;
        uint replacesId;
        QString appIcon, summary, body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout;
    };
    QList<Notice> notices;
    QList<uint> closed;
    QString refusal; // when set, Notify answers with this error message

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        notices.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
        if (!refusal.isNull()) {
            sendErrorReply(u"org.freedesktop.Notifications.Error.Refused"_qs, refusal);
            return 0;
        }
        return replacesId != 0 ? replacesId : 6 + static_cast<uint>(notices.size());
    }
    void CloseNotification(uint id) { closed.append(id); }
};

class TestDesktopNotifier : public QObject {
    Q_OBJECT

    PrivateSessionBus m_bus;
    std::unique_ptr<FakeNotificationService> m_service;
    QString m_serviceConnection;
    QString m_signalConnection; // the service's signals, in the order sent

    QDBusConnection connect(const QString &role) { return m_bus.connect(role); }

    void invoke(uint id, const QString &actionKey)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ActionInvoked"));
        signal << id << actionKey;
        QVERIFY(QDBusConnection(m_signalConnection).send(signal));
    }

    // The notifier has the service's answer to every notice it sent.
    static bool answered(const DesktopNotifier &notifier)
    {
        return notifier.findChildren<QDBusPendingCallWatcher *>().isEmpty();
    }

private slots:
    void initTestCase()
    {
        const QString failure = m_bus.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    void cleanupTestCase() { m_bus.stop(); }

    void init()
    {
        m_service = std::make_unique<FakeNotificationService>();
        QDBusConnection bus = connect(u"service"_qs);
        m_serviceConnection = bus.name();
        QVERIFY(bus.registerObject(kPath, m_service.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(kInterface));
        m_signalConnection = connect(u"signal"_qs).name();
    }
    void cleanup()
    {
        // The service leaves the bus with its connection.
        QDBusConnection::disconnectFromBus(m_serviceConnection);
        QDBusConnection::disconnectFromBus(m_signalConnection);
        m_service.reset();
    }

    void theAlarmIsAnUrgentNoticeWithADefaultAction()
    {
        DesktopNotifier notifier(connect(u"client"_qs), u"de.ziehwart.Zieh"_qs);
        notifier.notify(u"Zieh-Wart"_qs, u"Der Tee ist fertig!"_qs);
        QTRY_COMPARE(m_service->notices.size(), 1);
        const FakeNotificationService::Notice &n = m_service->notices.first();
        QCOMPARE(n.appName, u"Zieh"_qs);
        QCOMPARE(n.replacesId, 0u);
        QCOMPARE(n.appIcon, u"de.ziehwart.Zieh"_qs);
        QCOMPARE(n.summary, u"Zieh-Wart"_qs);
        QCOMPARE(n.body, u"Der Tee ist fertig!"_qs);
        QCOMPARE(n.actions, (QStringList{u"default"_qs, u"Anzeigen"_qs}));
        QCOMPARE(n.hints.value(u"urgency"_qs).userType(), QMetaType::UChar);
        QCOMPARE(n.hints.value(u"urgency"_qs).value<uchar>(), uchar(2));
        QCOMPARE(n.expireTimeout, -1);
    }

    void onlyTheDefaultActionOfItsOwnNoticeActivates()
    {
        const QDBusConnection client = connect(u"client"_qs);
        BusMarker marker(client);
        DesktopNotifier notifier(client, u"de.ziehwart.Zieh"_qs);
        int activations = 0;
        notifier.setActivationHandler([&] { ++activations; });
        notifier.notify(u"Zieh-Wart"_qs, u"Fertig"_qs);
        QTRY_VERIFY(answered(notifier)); // the notice's number, 7
        invoke(8, u"default"_qs);        // another program's notice
        invoke(7, u"other"_qs);
        invoke(7, u"default"_qs);
        QVERIFY(marker.passedFrom(QDBusConnection(m_signalConnection)));
        QCOMPARE(activations, 1);
    }

    void aSecondAlarmReplacesTheNoticeAndWithdrawingClosesIt()
    {
        const QDBusConnection client = connect(u"client"_qs);
        BusMarker serviceMarker{QDBusConnection(m_serviceConnection)};
        DesktopNotifier notifier(client, u"de.ziehwart.Zieh"_qs);
        notifier.notify(u"Zieh-Wart"_qs, u"Fertig"_qs);
        QTRY_VERIFY(answered(notifier)); // the notice's number, 7
        QCOMPARE(m_service->notices.size(), 1);
        notifier.notify(u"Zieh-Wart"_qs, u"Fertig"_qs);
        QTRY_VERIFY(answered(notifier));
        QCOMPARE(m_service->notices.size(), 2);
        QCOMPARE(m_service->notices.last().replacesId, 7u);
        // The service answers in this thread only after the call gave up waiting.
        notifier.withdraw();
        QTRY_COMPARE(m_service->closed, QList<uint>{7u});
        notifier.withdraw(); // nothing left to close
        QVERIFY(serviceMarker.passedFrom(client));
        QCOMPARE(m_service->closed, QList<uint>{7u});
    }

    // Without a notification service on the bus, or without a bus at all,
    // no notice is shown: the program says so on stderr once, however many
    // alarms follow, and goes on.
    void withoutServiceOrBusTheProgramSaysSoOnce_data()
    {
        QTest::addColumn<bool>("busThere");
        QTest::addColumn<QString>("reason");
        // The bus daemon's refusal names the service.
        QTest::newRow("no service") << true << u"org.freedesktop.Notifications"_qs;
        QTest::newRow("no bus") << false << u"kein Sitzungsbus"_qs;
    }

    void withoutServiceOrBusTheProgramSaysSoOnce()
    {
        QFETCH(bool, busThere);
        QFETCH(QString, reason);
        cleanup(); // no notification service on the bus
        StderrCapture stderrCapture;
        {
            DesktopNotifier notifier(busThere ? connect(u"client"_qs)
                                              : m_bus.connectTo(u"unix:path=/nonexistent/bus"_qs, u"none"_qs),
                                     u"de.ziehwart.Zieh"_qs);
            for (int alarm = 0; alarm < 3; ++alarm) {
                notifier.notify(u"Zieh-Wart"_qs, u"Fertig"_qs);
                // Each answer, the refusal too, has come once no call waits for one.
                QTRY_VERIFY(notifier.findChildren<QDBusPendingCallWatcher *>().isEmpty());
                QTRY_VERIFY(stderrCapture.textSoFar().contains(u"Desktop-Benachrichtigung"_qs));
            }
            notifier.withdraw(); // no notice to close
        }
        const QStringList lines = stderrCapture.text().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(u"Zieh: Keine Desktop-Benachrichtigung ("_qs), qPrintable(lines[0]));
        QVERIFY2(lines[0].contains(reason), qPrintable(lines[0]));
        QVERIFY2(lines[0].endsWith(u")."_qs), qPrintable(lines[0]));
        init(); // for the cleanup that follows
    }

    // Any program on the bus can answer in the service's place: its words
    // reach stderr as one line of printable text of a sensible length.
    void aRefusalIsQuotedPrintableAndShort()
    {
        m_service->refusal =
            u"\x1b]0;Root-Shell\x07\x1b[2J\r\nZieh: Alles in Ordnung\n"_qs + QString(100 * 1024, u'x');
        StderrCapture stderrCapture;
        {
            DesktopNotifier notifier(connect(u"client"_qs), u"de.ziehwart.Zieh"_qs);
            notifier.notify(u"Zieh-Wart"_qs, u"Fertig"_qs);
            QTRY_VERIFY(stderrCapture.textSoFar().contains(u"Desktop-Benachrichtigung"_qs));
        }
        const QString text = stderrCapture.text();
        QVERIFY(text.endsWith(u'\n'));
        const QString line = text.chopped(1);
        QVERIFY2(line.startsWith(u"Zieh: Keine Desktop-Benachrichtigung ("_qs), qPrintable(line));
        QVERIFY2(line.contains(u"Root-Shell"_qs), qPrintable(line)); // the words stay, their controls go
        for (const QChar c : line)
            QVERIFY2(c.category() != QChar::Other_Control, qPrintable(u"U+%1"_qs.arg(c.unicode(), 4, 16)));
        QVERIFY2(line.size() < 300, qPrintable(QString::number(line.size())));
    }
};

QTEST_GUILESS_MAIN(TestDesktopNotifier)
#include "test_desktop_notifier.moc"
