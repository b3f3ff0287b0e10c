// A desktop notification service for the end-to-end tests: it takes the name
// org.freedesktop.Notifications on the session bus, writes each call to
// stdout, one a line (a notice's fields with "|" between them), and numbers
// the notices from 1 on. A notice's line comes once the caller has its number:
// the caller's connection reads what comes to it in order, and has answered a
// ping sent after the number. It prints "ready" once it owns the name.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>

class FakeNotifications : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        const QVariant urgency = hints.value(QStringLiteral("urgency"));
        const QString urgencyText = urgency.userType() == QMetaType::UChar
                                        ? QString::number(urgency.value<uchar>())
                                        : QStringLiteral("not a byte");
        setDelayedReply(true);
        connection().send(message().createReply(++m_last));
        connection().call(QDBusMessage::createMethodCall(message().service(), QStringLiteral("/"),
                                                         QStringLiteral("org.freedesktop.DBus.Peer"),
                                                         QStringLiteral("Ping")),
                          QDBus::Block, 10000);
        print(QStringList{QStringLiteral("Notify"), appName, QString::number(replacesId), appIcon, summary,
                          body, actions.join(u','), QStringLiteral("urgency=") + urgencyText,
                          QString::number(expireTimeout),
                          imageText(hints.value(QStringLiteral("image-data")))});
        return 0; // the reply has gone
    }
    void CloseNotification(uint id) { print({QStringLiteral("CloseNotification"), QString::number(id)}); }

private:
    // "image=<width>x<height>" of the "image-data" hint, "image=none" without one.
    static QString imageText(const QVariant &hint)
    {
        if (!hint.canConvert<QDBusArgument>())
            return QStringLiteral("image=none");
        const QDBusArgument image = hint.value<QDBusArgument>();
        int width = 0, height = 0;
        image.beginStructure();
        image >> width >> height;
        image.endStructure();
        return QStringLiteral("image=%1x%2").arg(width).arg(height);
    }
    static void print(const QStringList &fields)
    {
        std::printf("%s\n", qUtf8Printable(fields.join(u'|')));
        std::fflush(stdout);
    }
    uint m_last = 0;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    FakeNotifications service;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is registered before the name, so that whoever finds the name on the bus also
    // finds the object behind it.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "fake_notifications: %s\n", qUtf8Printable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "fake_notifications.moc"
