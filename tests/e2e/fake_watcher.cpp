// A StatusNotifierItem watcher for the end-to-end tests, with a host that
// shows the items registered: it takes each registration ("accept", listed
// as "service/path" as Plasma lists it; "accept-at": as "service@/path", and
// only after its answer, as GNOME's AppIndicator extension does) or turns it down ("refuse"), and writes
// each one to stdout as
// "registered <service>" or "refused <service>". It prints "ready" once it
// serves on the session bus.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QStringList>
#include <QTimer>

#include <cstdio>

class FakeWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    FakeWatcher(bool accept, const QString &separator) : m_accept(accept), m_separator(separator) {}
    bool isHostRegistered() const { return true; }
    QStringList items() const { return m_items; }

public slots:
    void RegisterStatusNotifierItem(const QString &service)
    {
        std::printf("%s %s\n", m_accept ? "registered" : "refused", qUtf8Printable(service));
        std::fflush(stdout);
        if (m_accept && m_separator.isEmpty()) {
            m_items.append(service + QStringLiteral("/StatusNotifierItem"));
        } else if (m_accept) {
            // Listed and announced a second after the answer, as GNOME's
            // AppIndicator extension does after a look at the item.
            QTimer::singleShot(1000, this, [this, service] {
                const QString item = service + m_separator + QStringLiteral("/StatusNotifierItem");
                m_items.append(item);
                QDBusMessage signal = QDBusMessage::createSignal(
                    QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("org.kde.StatusNotifierWatcher"),
                    QStringLiteral("StatusNotifierItemRegistered"));
                signal << item;
                QDBusConnection::sessionBus().send(signal);
            });
        } else
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("turned down"));
    }

private:
    bool m_accept;
    QString m_separator; // before the item's path in the list
    QStringList m_items;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray answer = argc > 1 ? argv[1] : "";
    FakeWatcher watcher(answer.startsWith("accept"), answer == "accept-at" ? QStringLiteral("@") : QString());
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
