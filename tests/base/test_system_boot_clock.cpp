/*
 * Checks that SystemBootClock reports the kernel's CLOCK_BOOTTIME in milliseconds and that it
 * advances with real time.
 */
#include "base/SystemBootClock.h"

#include <QTest>

#include <thread>

#include <time.h>

using namespace std::chrono_literals;

class TestSystemBootClock : public QObject {
    Q_OBJECT

private slots:
    void countsTheMillisecondsSinceBoot()
    {
        const auto boottime = [] {
            timespec now{};
            clock_gettime(CLOCK_BOOTTIME, &now);
            return std::chrono::milliseconds(now.tv_sec * 1000 + now.tv_nsec / 1000000);
        };
        const SystemBootClock clock;
        // Reading the reference clock on both sides brackets the tested value, so the check holds
        // even when a millisecond boundary falls between the readings.
        const auto before = boottime();
        const auto sinceBoot = clock.sinceBoot();
        const auto after = boottime();
        QVERIFY(before <= sinceBoot && sinceBoot <= after);

        std::this_thread::sleep_for(40ms);
        const auto elapsed = clock.sinceBoot() - sinceBoot;
        QVERIFY2(elapsed >= 40ms && elapsed < 1000ms, qPrintable(QString::number(elapsed.count())));
    }
};

QTEST_GUILESS_MAIN(TestSystemBootClock)
#include "test_system_boot_clock.moc"
