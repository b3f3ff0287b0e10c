#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QObject>
#include <QTest>

// Shows that what one connection has sent so far has all been handled on
// another, with no wait on the clock: the bus passes one sender's messages on
// in the order they were sent, and the receiving connection hands them to its
// objects in that order. So once a marker signal, sent after them, has
// arrived, they have been delivered too, and what did not come will not.
class BusMarker : public QObject {
    Q_OBJECT

public:
    // Listens for markers on the receiving connection; the bus routes them
    // there from the moment this returns.
    explicit BusMarker(const QDBusConnection &receiver) : m_receiver(receiver)
    {
        m_listening = m_receiver.connect(QString(), path(), interface(), member(), this, SLOT(arrive()));
        // A call of the same connection that the bus answers comes after the
        // match rule that the connect sent it.
        m_listening =
            m_listening && m_receiver.interface()->isServiceRegistered(m_receiver.baseService()).value();
    }
    ~BusMarker() override
    {
        if (m_listening)
            m_receiver.disconnect(QString(), path(), interface(), member(), this, SLOT(arrive()));
    }

    BusMarker(const BusMarker &) = delete;
    BusMarker &operator=(const BusMarker &) = delete;

    // Sends a marker from the sending connection; true once it has arrived
    // (within a bound wide enough for a busy machine).
    bool passedFrom(const QDBusConnection &sender)
    {
        if (!m_listening)
            return false;
        const int expected = ++m_sent;
        if (!sender.send(QDBusMessage::createSignal(path(), interface(), member())))
            return false;
        return QTest::qWaitFor([&] { return m_arrived >= expected; }, 20000);
    }

private slots:
    void arrive() { ++m_arrived; }

private:
    static QString path() { return QStringLiteral("/de/ziehwart/test/marker"); }
    static QString interface() { return QStringLiteral("de.ziehwart.test.Marker"); }
    static QString member() { return QStringLiteral("Passed"); }

    QDBusConnection m_receiver;
    bool m_listening = false;
    int m_sent = 0;
    int m_arrived = 0;
};
