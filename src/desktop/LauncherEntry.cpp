/*
 * Turns each wish for the entry into a complete state of progress, its visibility and urgency, and
 * broadcasts it on the bus as one signal. The calls build on the state last recorded, so their
 * order matters.
 */
#include "desktop/LauncherEntry.h"

#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>

LauncherEntry::LauncherEntry(const QDBusConnection &bus, const QString &desktopId)
    : m_bus(bus), m_appUri(QStringLiteral("application://") + desktopId + QStringLiteral(".desktop"))
{
}

void LauncherEntry::showProgress(double share)
{
    update({std::clamp(share, 0.0, 1.0), true, false});
}

void LauncherEntry::showUrgent()
{
    // Keeps the hidden share: after 0.4 the state is 0.4, not visible, urgent; endUrgent() then
    // changes only the last, so the bar stays hidden until showProgress().
    update({m_sent.progress, false, true});
}

void LauncherEntry::endUrgent()
{
    update({m_sent.progress, m_sent.progressVisible, false});
}

void LauncherEntry::clear()
{
    // An entry still in its initial state differs in nothing, so ending then costs no wait.
    if (!update({0.0, false, false}))
        return;
    // The program ends next: wait until the bus has had the signal (its answer
    // to a call made after it comes only then).
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    // The answer is ignored; a bus that stays silent delays the end by one second at most.
    m_bus.call(ping, QDBus::Block, 1000);
}

bool LauncherEntry::update(const State &state)
{
    // Without a connection m_sent stays as it was, so the same state is not taken for a repeat
    // later.
    if (state == m_sent || !m_bus.isConnected())
        return false;
    m_sent = state;
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/de/ziehwart/Zieh/LauncherEntry"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    const QVariantMap properties{
        {QStringLiteral("progress"), state.progress},
        {QStringLiteral("progress-visible"), state.progressVisible},
        {QStringLiteral("urgent"), state.urgent},
    };
    signal << m_appUri << properties;
    return m_bus.send(signal);
}
