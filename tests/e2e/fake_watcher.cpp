// A StatusNotifierItem watcher for the end-to-end tests, with a host that
// shows the items registered: it takes each registration ("accept") or turns
// it down ("refuse"), and writes each one to stdout as
// "registered <service>" or "refused <service>". It prints "ready" once it
// serves on the session bus.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QStringList>

#include <cstdio>

class FakeWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    explicit FakeWatcher(bool accept) : m_accept(accept) {}
    bool isHostRegistered() const { return true; }
    QStringList items() const { return m_items; }

public slots:
    void RegisterStatusNotifierItem(const QString &service)
    {
        std::printf("%s %s\n", m_accept ? "registered" : "refused", qUtf8Printable(service));
        std::fflush(stdout);
        if (m_accept)
            m_items.append(service + QStringLiteral("/StatusNotifierItem"));
        else
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("turned down"));
    }

private:
    bool m_accept;
    QStringList m_items;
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
