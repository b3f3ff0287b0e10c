/*
 * Shows the alarm through D-Bus calls to the notification service and follows what becomes of it
 * through two signals. m_id ties these together: the answer to Notify sets it, the next notify()
 * sends it along, and withdraw() or a matching NotificationClosed clears it. Failures end in
 * reportOnce(), so only the first one is printed.
 */
#include "desktop/DesktopNotifier.h"

#include "base/StderrNotice.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

QString service()
{
    return QStringLiteral("org.freedesktop.Notifications");
}

QString objectPath()
{
    return QStringLiteral("/org/freedesktop/Notifications");
}

QDBusMessage callOf(const QString &method)
{
    return QDBusMessage::createMethodCall(service(), objectPath(), service(), method);
}

constexpr uchar kCriticalUrgency = 2;

} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, const QString &iconName,
                                 const QString &missingBus, QObject *parent)
    : QObject(parent), m_bus(bus), m_iconName(iconName), m_missingBus(missingBus)
{
    if (!m_bus.isConnected())
        return;
    // The slot signatures must match the signals' D-Bus arguments (here uint32 and string), which
    // is checked at run time only.
    m_bus.connect(QString(), objectPath(), service(), QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(QString(), objectPath(), service(), QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
}

void DesktopNotifier::setActivationHandler(std::function<void()> handler)
{
    m_activated = std::move(handler);
}

void DesktopNotifier::notify(const QString &summary, const QString &body)
{
    if (!m_bus.isConnected()) {
        reportOnce(m_missingBus);
        return;
    }
    // The urgency has to travel as a D-Bus byte, hence the uchar; an int would be sent as a
    // different type.
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue(kCriticalUrgency)},
        {QStringLiteral("desktop-entry"), m_iconName},
    };
    QDBusMessage call = callOf(QStringLiteral("Notify"));
    // A nonzero m_id makes the service replace the notice still shown instead of adding a second
    // one; 0 asks for a new one. The final -1 leaves the display time to the service.
    call << QStringLiteral("Zieh") << m_id << m_iconName << summary << body
         << QStringList{QStringLiteral("default"), QStringLiteral("Anzeigen")} << hints << -1;
    // The answer comes while the alarm goes on; it only names the notice.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopNotifier::onNotifyAnswered);
}

void DesktopNotifier::onNotifyAnswered(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError()) {
        // The service's own words, which any program on the bus may forge.
        reportOnce(StderrNotice::outsideText(reply.error().message()));
        return;
    }
    m_id = reply.value();
}

void DesktopNotifier::withdraw()
{
    if (m_id == 0 || !m_bus.isConnected())
        return;
    QDBusMessage call = callOf(QStringLiteral("CloseNotification"));
    call << m_id;
    // Cleared before the call, so the NotificationClosed it causes no longer matches. The call
    // blocks for at most 1000 ms.
    m_id = 0;
    // Sent before the program goes on to end; the answer is of no interest.
    m_bus.call(call, QDBus::Block, 1000);
}

void DesktopNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    // The signals also report other programs' notices, so the id must be ours; 0 means that none
    // is shown.
    if (id != 0 && id == m_id && actionKey == u"default" && m_activated)
        m_activated();
}

void DesktopNotifier::onClosed(uint id, uint /*reason*/)
{
    if (id == m_id)
        m_id = 0;
}

void DesktopNotifier::reportOnce(const QString &reason)
{
    m_failureNotice.sayOnce(QStringLiteral("Keine Desktop-Benachrichtigung (%1).").arg(reason));
}
