#include "BusMarker.h"
#include "desktop/DesktopNotifier.h"
#include "FakeNotificationService.h"
#include "PrivateSessionBus.h"
#include "StderrCapture.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

class TestDesktopNotifier : public QObject {
    Q_OBJECT

    PrivateSessionBus m_bus;
    std::unique_ptr<FakeNotificationService> m_service;
    QString m_serviceConnection;
    QString m_signalConnection; // the service's signals, in the order sent

    QDBusConnection connect(const QString &role) { return m_bus.connect(role); }

    void invoke(uint id, const QString &actionKey) { emitSignal(u"ActionInvoked"_qs, id, actionKey); }

    void emitSignal(const QString &name, uint id, const QString &text)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, name);
        signal << id << text;
        QVERIFY(QDBusConnection(m_signalConnection).send(signal));
    }

    // The notifier has heard which service it talks to.
    void serverKnown(const QDBusConnection &client)
    {
        QTRY_VERIFY(m_service->serverAsked);
        BusMarker marker(client);
        QVERIFY(marker.passedFrom(QDBusConnection(m_serviceConnection)));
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

    // The image goes with the notice itself: it shows also where no icon of
    // the program is installed.
    void theAlarmIsAnUrgentNoticeWithADefaultActionAndTheProgramsIcon()
    {
        QImage icon(2, 1, QImage::Format_ARGB32);
        icon.setPixelColor(0, 0, QColor(0x10, 0x20, 0x30, 0xff));
        icon.setPixelColor(1, 0, QColor(0x40, 0x50, 0x60, 0x80));
        DesktopNotifier notifier(connect(u"client"_qs), u"de.ziehwart.Zieh"_qs, icon);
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
        const QDBusArgument image = n.hints.value(u"image-data"_qs).value<QDBusArgument>();
        QCOMPARE(image.currentSignature(), u"(iiibiiay)"_qs);
        int width = 0, height = 0, rowLength = 0, bitsPerSample = 0, channels = 0;
        bool alpha = false;
        QByteArray pixels;
        image.beginStructure();
        image >> width >> height >> rowLength >> alpha >> bitsPerSample >> channels >> pixels;
        image.endStructure();
        QCOMPARE((QList<int>{width, height, rowLength, bitsPerSample, channels}),
                 (QList<int>{2, 1, 8, 8, 4}));
        QVERIFY(alpha);
        QCOMPARE(pixels, QByteArray("\x10\x20\x30\xff\x40\x50\x60\x80", 8));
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

    // GNOME Shell brings the window back itself on a click on a notice
    // without a default action; any other service is asked to say so.
    void onGnomeShellTheNoticeHasNoDefaultAction_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("GNOME Shell") << u"gnome-shell"_qs << QStringList{};
        QTest::newRow("Plasma") << u"Plasma"_qs << QStringList{u"default"_qs, u"Anzeigen"_qs};
    }

    void onGnomeShellTheNoticeHasNoDefaultAction()
    {
        QFETCH(QString, server);
        QFETCH(QStringList, actions);
        m_service->serverName = server;
        const QDBusConnection client = connect(u"client"_qs);
        DesktopNotifier notifier(client, u"de.ziehwart.Zieh"_qs);
        serverKnown(client);
        notifier.notify(u"Zieh-Wart"_qs, u"Fertig"_qs);
        QTRY_COMPARE(m_service->notices.size(), 1);
        QCOMPARE(m_service->notices.first().actions, actions);
        QCOMPARE(m_service->notices.first().hints.value(u"desktop-entry"_qs).toString(),
                 u"de.ziehwart.Zieh"_qs);
    }

    // The token the service hands over before the click is where Qt's
    // Wayland plugin takes it from while the window is brought back, and
    // only then.
    void theClickCarriesTheActivationTokenOfItsNotice_data()
    {
        QTest::addColumn<uint>("tokenFor");
        QTest::addColumn<QString>("seen");
        QTest::newRow("its own") << 7u << u"kwin-1"_qs;
        QTest::newRow("another notice's") << 8u << QString();
    }

    void theClickCarriesTheActivationTokenOfItsNotice()
    {
        QFETCH(uint, tokenFor);
        QFETCH(QString, seen);
        const QDBusConnection client = connect(u"client"_qs);
        BusMarker marker(client);
        DesktopNotifier notifier(client, u"de.ziehwart.Zieh"_qs);
        QStringList tokens;
        notifier.setActivationHandler([&] { tokens << qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); });
        notifier.notify(u"Zieh-Wart"_qs, u"Fertig"_qs);
        QTRY_VERIFY(answered(notifier)); // the notice's number, 7
        emitSignal(u"ActivationToken"_qs, tokenFor, u"kwin-1"_qs);
        invoke(7, u"default"_qs);
        invoke(7, u"default"_qs); // a token serves once
        QVERIFY(marker.passedFrom(QDBusConnection(m_signalConnection)));
        QCOMPARE(tokens, (QStringList{seen, QString()}));
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    }

    // At the program's end the notice stays as a record with the same
    // words, no longer urgent and with nothing to choose.
    void theRecordLeftAtTheEndOffersNoAction()
    {
        const QDBusConnection client = connect(u"client"_qs);
        DesktopNotifier notifier(client, u"de.ziehwart.Zieh"_qs);
        notifier.notify(u"Zieh-Wart"_qs, u"Der Tee ist fertig!"_qs);
        QTRY_VERIFY(answered(notifier)); // the notice's number, 7
        notifier.keepAsRecord();
        QTRY_COMPARE(m_service->notices.size(), 2);
        const FakeNotificationService::Notice &record = m_service->notices.last();
        QCOMPARE(record.replacesId, 7u);
        QCOMPARE(record.summary, u"Zieh-Wart"_qs);
        QCOMPARE(record.body, u"Der Tee ist fertig!"_qs);
        QCOMPARE(record.actions, QStringList{});
        QCOMPARE(record.hints.value(u"urgency"_qs).value<uchar>(), uchar(1));
        QVERIFY(m_service->closed.isEmpty());
        notifier.keepAsRecord(); // once only
        notifier.withdraw();     // nothing left to close
        BusMarker serviceMarker{QDBusConnection(m_serviceConnection)};
        QVERIFY(serviceMarker.passedFrom(client));
        QCOMPARE(m_service->notices.size(), 2);
        QVERIFY(m_service->closed.isEmpty());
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
