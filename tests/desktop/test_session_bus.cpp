/*
 * Checks how SessionBus judges bus addresses and connects, using a private bus that answers and
 * sockets that take connections but stay silent. initTestCase starts the bus and keeps its
 * address, from which the data rows and the last test build theirs. Qt Test runs the slots in the
 * order they are declared, and that order matters: the check for no connection has to come before
 * SessionBus::find(), which changes the state of the process.
 */
#include "desktop/SessionBus.h"
#include "PrivateSessionBus.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A bus that has stopped answering: the socket takes connections (the system
// queues them) and nobody ever reads from them.
class HungSocket {
public:
    // A path, or an abstract name when it starts with '@'.
    explicit HungSocket(const QByteArray &name)
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const bool abstract = name.startsWith('@');
        const QByteArray bytes = abstract ? name.mid(1) : name;
        if (!abstract)
            m_path = name;
        // An abstract name starts after a zero byte, a path at the first byte. The zeroed address
        // supplies that leading zero as well as the one that ends a path.
        std::memcpy(address.sun_path + (abstract ? 1 : 0), bytes.constData(), std::size_t(bytes.size()));
        // For an abstract name each counted byte belongs to the name, so no ending zero is
        // counted: "@ab" gives 1 + 2 bytes after the offset, the path "/ab" gives 3 + 1.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + bytes.size() +
                                      (abstract ? 0 : 1));
        // A constructor has no result to return, so a failed bind or listen shows in listening(),
        // which the tests check first.
        m_listening = bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0 && listen(m_fd, 8) == 0;
    }
    ~HungSocket()
    {
        close(m_fd);
        // Only a path leaves a file behind. It has to go, because the next data row binds the same
        // path again and bind fails on an existing file.
        if (!m_path.isEmpty())
            unlink(m_path.constData());
    }
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    QByteArray m_path;
    bool m_listening = false;
};

} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT

    PrivateSessionBus m_bus;
    QString m_busAddress;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString failure = m_bus.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_busAddress = m_bus.address();
    }

    void askWithinTheBound_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<SessionBus::State>("state");

        const QString hung = m_dir.filePath(u"hung bus"_qs);
        // The space in the file name becomes "%20" while the slashes stay. The socket is bound to
        // the plain name, so the Silent rows also show that ask() decodes the address.
        const QString hungAddress =
            u"unix:path="_qs + QString::fromLatin1(hung.toUtf8().toPercentEncoding("/"));
        QTest::newRow("a bus") << m_busAddress << SessionBus::State::Answers;
        QTest::newRow("a socket nobody serves") << hungAddress << SessionBus::State::Silent;
        // The process id keeps test runs at the same time from claiming one abstract name. It has
        // to match the name bound in askWithinTheBound().
        QTest::newRow("an abstract socket nobody serves")
            << u"unix:abstract=ziehwart-test-hung-%1,guid=0"_qs.arg(getpid()) << SessionBus::State::Silent;
        QTest::newRow("no socket") << m_dir.filePath(u"none"_qs).prepend(u"unix:path="_qs)
                                   << SessionBus::State::None;
        QTest::newRow("nothing to connect to") << u"unix:tmpdir=/tmp"_qs << SessionBus::State::None;
        // A list is tried in its order, up to the first that takes the connection.
        QTest::newRow("the second of two")
            << u"unix:path=/nonexistent/bus;"_qs + m_busAddress << SessionBus::State::Answers;
        // The silent socket takes the connection, so the working bus behind it in the list does
        // not count.
        QTest::newRow("the first of two takes it")
            << hungAddress + u';' + m_busAddress << SessionBus::State::Silent;
        // mid(5) drops the length of "unix:", and the comma keeps it a single entry:
        // "unix:path=/x" would give "unix:path=/nonexistent/bus,path=/x", where the missing first
        // path decides.
        QTest::newRow("the first of a key counts")
            << u"unix:path=/nonexistent/bus,"_qs + m_busAddress.mid(5) << SessionBus::State::None;
        QTest::newRow("another transport") << u"tcp:host=localhost,port=9"_qs << SessionBus::State::Unchecked;
        QTest::newRow("empty") << QString() << SessionBus::State::None;
    }

    void askWithinTheBound()
    {
        QFETCH(QString, address);
        QFETCH(SessionBus::State, state);
        // Both sockets are opened anew for each row, including rows that use neither, and closed
        // when the row ends.
        HungSocket hung(m_dir.filePath(u"hung bus"_qs).toUtf8());
        HungSocket hungAbstract(u"@ziehwart-test-hung-%1"_qs.arg(getpid()).toUtf8());
        QVERIFY(hung.listening() && hungAbstract.listening());
        QElapsedTimer wall;
        wall.start();
        QCOMPARE(SessionBus::ask(address, std::chrono::milliseconds(300)), state);
        // Ten times the bound given to ask(): room for a busy machine, while a right answer that
        // comes far too late still fails.
        QVERIFY2(wall.elapsed() < 3000, qPrintable(QString::number(wall.elapsed())));
    }

    // The user's bus in XDG_RUNTIME_DIR, where libdbus looks without an address.
    void theRuntimeFolder()
    {
        QTemporaryDir runtime;
        HungSocket hung(runtime.filePath(u"bus"_qs).toUtf8());
        QVERIFY(hung.listening());
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        const SessionBus::State state =
            SessionBus::ask(u"unix:runtime=yes"_qs, std::chrono::milliseconds(300));
        // Put back before the comparison, which returns from the test when it fails.
        qputenv("XDG_RUNTIME_DIR", saved);
        QCOMPARE(state, SessionBus::State::Silent);
    }

    // Before find(): no bus has answered, so no connection is made by name.
    void noFurtherConnectionWithoutABus()
    {
        QVERIFY(!SessionBus::connection(u"ziehwart_test_early"_qs).isConnected());
    }

    // Last: it sets the session bus of this process. The program's
    // connection is Qt's default one; libdbus's own default fails at once.
    void findConnectsToABusThatAnswers()
    {
        const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
        const SessionBus::State state = SessionBus::find();
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), m_busAddress.toUtf8()); // put back
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
        QCOMPARE(state, SessionBus::State::Answers);
        QDBusConnection ours = SessionBus::connection();
        QVERIFY(ours.isConnected());
        // The base service is the unique name a bus gives to a connection. Equal names below mean
        // one shared connection, different names mean separate ones.
        QVERIFY(!ours.baseService().isEmpty());
        QCOMPARE(QDBusConnection::sessionBus().baseService(), ours.baseService());
        // A further connection to the same bus, found by Qt under its name.
        const QDBusConnection further = SessionBus::connection(u"ziehwart_test_further"_qs);
        QVERIFY(further.isConnected());
        QVERIFY(further.baseService() != ours.baseService());
        QCOMPARE(QDBusConnection(u"ziehwart_test_further"_qs).baseService(), further.baseService());
        QElapsedTimer wall;
        wall.start();
        // The name "library" is not used before: for a name it already knows, Qt would hand back
        // the existing connection instead of trying a new one.
        QVERIFY(!QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"library"_qs).isConnected());
        QVERIFY(wall.elapsed() < 3000);
    }
};

QTEST_GUILESS_MAIN(TestSessionBus)
#include "test_session_bus.moc"
