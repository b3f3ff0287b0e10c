#include "desktop/EndSignals.h"
#include "EventLoopMarker.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How a child process that raised the signal that many times ended: its exit
// code, or minus the signal that ended it.
int childEndsAfter(int signalNumber, int times, bool ignoredAtStart)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (ignoredAtStart)
            std::signal(signalNumber, SIG_IGN);
        {
            EndSignals endSignals;
            for (int i = 0; i < times; ++i)
                std::raise(signalNumber);
        }
        _exit(7); // the signals let it live
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return 1000;
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace

class TestEndSignals : public QObject {
    Q_OBJECT

private slots:
    void eachSignal_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    // The signal does not end the program: the event loop hears of it and
    // runs the handler, once.
    void eachSignal()
    {
        QFETCH(int, number);
        EndSignals endSignals;
        int requests = 0;
        endSignals.setHandler([&] { ++requests; });
        std::raise(number);
        QCOMPARE(requests, 0); // not inside the signal's own handler
        QTRY_COMPARE(requests, 1);
        QVERIFY(eventLoopPassed());
        QCOMPARE(requests, 1);
    }

    void withoutAHandlerTheEventLoopEnds()
    {
        EndSignals endSignals;
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(3); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void aSecondSignalEndsAtOnce_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("times");
        QTest::addColumn<bool>("ignoredAtStart");
        QTest::addColumn<int>("end");
        QTest::newRow("one SIGTERM") << SIGTERM << 1 << false << 7;
        QTest::newRow("two SIGTERM") << SIGTERM << 2 << false << -SIGTERM;
        QTest::newRow("two SIGINT") << SIGINT << 2 << false << -SIGINT;
        QTest::newRow("two SIGHUP") << SIGHUP << 2 << false << -SIGHUP;
        // Started under nohup, or as a background job: ignored stays ignored.
        QTest::newRow("SIGHUP ignored at start") << SIGHUP << 2 << true << 7;
        QTest::newRow("SIGINT ignored at start") << SIGINT << 2 << true << 7;
    }

    void aSecondSignalEndsAtOnce()
    {
        QFETCH(int, number);
        QFETCH(int, times);
        QFETCH(bool, ignoredAtStart);
        QFETCH(int, end);
        QCOMPARE(childEndsAfter(number, times, ignoredAtStart), end);
    }

    // Once the object is gone, the signals are handled as before it.
    void theEarlierHandlingComesBack()
    {
        struct sigaction before {};
        sigaction(SIGHUP, nullptr, &before);
        {
            EndSignals endSignals;
            struct sigaction during {};
            sigaction(SIGHUP, nullptr, &during);
            QVERIFY(during.sa_handler != before.sa_handler);
        }
        struct sigaction after {};
        sigaction(SIGHUP, nullptr, &after);
        QVERIFY(after.sa_handler == before.sa_handler);
    }
};

QTEST_GUILESS_MAIN(TestEndSignals)
#include "test_end_signals.moc"
