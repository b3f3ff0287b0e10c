#pragma once

#include <QMetaObject>
#include <QSocketNotifier>
#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

// Shows that what the event loop had to deliver so far has been delivered,
// with no wait on the clock: a byte on a socket pair of the marker's own is
// seen in the same poll as any other socket readable by then, and the call it
// queues comes after every event posted before it, window system events
// included. So once the marker is through, what did not come will not.
inline bool eventLoopPassed()
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    bool passed = false;
    {
        QSocketNotifier notifier(ends[0], QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &notifier, [&] {
            notifier.setEnabled(false);
            QMetaObject::invokeMethod(
                &notifier, [&] { passed = true; }, Qt::QueuedConnection);
        });
        if (write(ends[1], "m", 1) == 1)
            passed = QTest::qWaitFor([&] { return passed; }, 20000);
    }
    close(ends[0]);
    close(ends[1]);
    return passed;
}
