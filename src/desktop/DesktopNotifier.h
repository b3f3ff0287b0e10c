#pragma once

#include "base/StderrNotice.h"
#include "desktop/IAlarmNotifier.h"

#include <QDBusConnection>
#include <QObject>

class QDBusPendingCallWatcher;

// The alarm as a desktop notification, through the freedesktop.org
// notification service on the session bus: urgent, with the program's icon
// and a default action that brings the window back. Without a bus or a
// service nothing is shown, and the program says so once on stderr.
class DesktopNotifier : public QObject, public IAlarmNotifier {
    Q_OBJECT

public:
    // iconName: the name the installed program's desktop entry and icon go
    // by; missingBus: what the notice on stderr says when bus is not
    // connected.
    DesktopNotifier(const QDBusConnection &bus, const QString &iconName,
                    const QString &missingBus = QStringLiteral("kein Sitzungsbus"),
                    QObject *parent = nullptr);

    void notify(const QString &summary, const QString &body) override;
    void withdraw() override;
    void setActivationHandler(std::function<void()> handler) override;

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onClosed(uint id, uint reason);

private:
    void onNotifyAnswered(QDBusPendingCallWatcher *watcher);
    void reportOnce(const QString &reason);

    QDBusConnection m_bus;
    QString m_iconName;
    QString m_missingBus;
    uint m_id = 0; // the notice shown, 0 for none
    StderrNotice m_failureNotice;
    std::function<void()> m_activated;
};
