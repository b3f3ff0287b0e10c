#pragma once

#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// The notification service as far as the program uses it, for a test's own
// bus: it records each call and numbers the notices from 7 on, or refuses
// them in words of its own; it answers to be the server it is told to be.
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
    QString refusal;    // when set, Notify answers with this error message
    QString serverName; // what GetServerInformation answers
    bool serverAsked = false;

public slots:
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        serverAsked = true;
        vendor = u"Test"_qs;
        version = u"1"_qs;
        specVersion = u"1.2"_qs;
        return serverName;
    }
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
