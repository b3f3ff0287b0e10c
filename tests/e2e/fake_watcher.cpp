// A StatusNotifierItem watcher for the end-to-end tests, with a host that
// shows the items registered: it takes each registration ("accept") or turns
// it down ("refuse"), and writes each one to stdout as
// "registered <service>" or "refused <service>". It prints "ready" once it
// serves on the session bus, and "answered" once the connection that
// registered an item has been handed what it last asked for the items: a
// ping sent to it after the answer comes back after it (the bus passes one
// sender's messages on in order, and the connection takes them in that order).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <QTimer>

#include <cstdio>

class FakeWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    explicit FakeWatcher(bool accept) : m_accept(accept) {}
    bool isHostRegistered() const { return true; }
    QStringList items() const
    {
        // Sent once this call's answer is on its way.
        QTimer::singleShot(0, this, &FakeWatcher::pingRegistrant);
        return m_items;
    }

public slots:
    void RegisterStatusNotifierItem(const QString &service)
    {
        std::printf("%s %s\n", m_accept ? "registered" : "refused", qUtf8Printable(service));
        std::fflush(stdout);
        m_registrant = message().service();
        if (m_accept)
            m_items.append(service + QStringLiteral("/StatusNotifierItem"));
        else
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("turned down"));
    }

private:
    void pingRegistrant() const
    {
        const QDBusMessage ping = QDBusMessage::createMethodCall(m_registrant, QStringLiteral("/"),
                                                                 QStringLiteral("org.freedesktop.DBus.Peer"),
                                                                 QStringLiteral("Ping"));
        auto *call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ping));
        QObject::connect(call, &QDBusPendingCallWatcher::finished, call, [](QDBusPendingCallWatcher *done) {
            done->deleteLater();
            std::printf("%s\n", done->isError() ? "ping unanswered" : "answered");
            std::fflush(stdout);
        });
    }

    bool m_accept;
    QStringList m_items;
    QString m_registrant;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    FakeWatcher watcher(argc > 1 && qstrcmp(argv[1], "accept") == 0);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "fake_watcher: cannot serve on the bus\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "fake_watcher.moc"
