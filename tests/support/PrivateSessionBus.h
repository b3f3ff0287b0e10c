#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

// A session bus of a test's own: a dbus-daemon started for it, with a
// configuration that activates no service, and connections to it that each
// get a name of their own.
class PrivateSessionBus {
public:
    ~PrivateSessionBus() { stop(); }

    // Empty when the daemon is running and has said its address, else why not.
    QString start()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=" ZIEHWART_TEST_SESSION_BUS_CONF),
                        QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted())
            return QStringLiteral("dbus-daemon (package dbus-daemon) is needed");
        if (!m_daemon.waitForReadyRead(5000))
            return QStringLiteral("dbus-daemon did not say its address");
        m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
        return m_address.isEmpty() ? QStringLiteral("dbus-daemon said an empty address") : QString();
    }

    void stop()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    const QString &address() const { return m_address; }

    // A new connection to this bus, or to another address (one where no bus
    // is, say), named after its role.
    QDBusConnection connect(const QString &role) { return connectTo(m_address, role); }
    QDBusConnection connectTo(const QString &address, const QString &role)
    {
        return QDBusConnection::connectToBus(address, role + QString::number(++m_connections));
    }

private:
    QProcess m_daemon;
    QString m_address;
    int m_connections = 0;
};
