/*
 * Checks the emulated PC speaker hardware that the speaker driver test relies on: channel 2 of the
 * interval timer behind ports 42h and 43h, and the speaker bits at port 61h. Bytes go in through
 * out, and the tests compare the resulting divisor, speaker state and list of accesses. Order
 * matters, since a two-byte count takes effect only when its high byte has followed its low byte.
 */
#include "EmulatedSpeakerPorts.h"

#include <QTest>

using Access = EmulatedSpeakerPorts::Access;
using Writes = QList<QPair<int, int>>;

class TestEmulatedPorts : public QObject {
    Q_OBJECT

private slots:
    void timerChannel2TakesItsCount_data()
    {
        QTest::addColumn<Writes>("writes");
        QTest::addColumn<int>("divisor");

        // B6h selects channel 2 with the low byte first, so D3h and 05h make 05D3h, which is 1491.
        QTest::newRow("low then high after B6h") << Writes{{0x43, 0xB6}, {0x42, 0xD3}, {0x42, 0x05}} << 1491;
        QTest::newRow("a lone low byte does not take effect")
            << Writes{{0x43, 0xB6}, {0x42, 0xD3}, {0x42, 0x05}, {0x42, 0xA9}} << 1491;
        // A9h is held as a low byte until 04h completes 04A9h, which is 1193.
        QTest::newRow("pairs go on without a new control word")
            << Writes{{0x43, 0xB6}, {0x42, 0xD3}, {0x42, 0x05}, {0x42, 0xA9}, {0x42, 0x04}} << 1193;
        // The second B6h drops the D3h already written; otherwise A9h would be taken as its high
        // byte.
        QTest::newRow("a control word starts over with the low byte")
            << Writes{{0x43, 0xB6}, {0x42, 0xD3}, {0x43, 0xB6}, {0x42, 0xA9}, {0x42, 0x04}} << 1193;
        QTest::newRow("low byte only") << Writes{{0x43, 0x96}, {0x42, 0x20}} << 0x20;
        // In this mode the low byte is zero, so 02h gives 0200h.
        QTest::newRow("high byte only") << Writes{{0x43, 0xA6}, {0x42, 0x02}} << 0x200;
        QTest::newRow("channel 0's control word leaves channel 2 alone")
            << Writes{{0x43, 0xB6}, {0x42, 0xD3}, {0x42, 0x05}, {0x43, 0x36}, {0x42, 0xA9}, {0x42, 0x04}}
            << 1193;
        // 80h names channel 2 with both access bits clear, which latches the count and sets no
        // mode. EEh and 00h therefore still pair up to 00EEh, which is 238.
        QTest::newRow("a latch command leaves the mode alone")
            << Writes{{0x43, 0xB6}, {0x43, 0x80}, {0x42, 0xEE}, {0x42, 0x00}} << 238;
        // 0 is the divisor as long as channel 2 has not been given a count.
        QTest::newRow("other ports do not reach the timer")
            << Writes{{0x40, 0x12}, {0x41, 0x34}, {0x61, 0x03}} << 0;
    }

    void timerChannel2TakesItsCount()
    {
        QFETCH(Writes, writes);
        QFETCH(int, divisor);

        EmulatedSpeakerPorts ports;
        for (const auto &[port, value] : writes)
            ports.out(static_cast<std::uint16_t>(port), static_cast<std::uint8_t>(value));
        QCOMPARE(int(ports.divisor()), divisor);
    }

    void speakerNeedsBothBits_data()
    {
        QTest::addColumn<int>("initial");
        QTest::addColumn<Writes>("writes");
        QTest::addColumn<bool>("on");

        QTest::newRow("off at the start") << 0x00 << Writes{} << false;
        QTest::newRow("both bits") << 0x00 << Writes{{0x61, 0x03}} << true;
        QTest::newRow("gate only") << 0x00 << Writes{{0x61, 0x01}} << false;
        QTest::newRow("data only") << 0x00 << Writes{{0x61, 0x02}} << false;
        QTest::newRow("all bits") << 0x00 << Writes{{0x61, 0xFF}} << true;
        QTest::newRow("on, then off") << 0x00 << Writes{{0x61, 0x33}, {0x61, 0x30}} << false;
        QTest::newRow("on from the start") << 0x03 << Writes{} << true;
        // 03h would switch the speaker on at port 61h, but here it goes to the timer as a count
        // byte.
        QTest::newRow("timer writes do not switch it") << 0x00 << Writes{{0x43, 0xB6}, {0x42, 0x03}} << false;
    }

    void speakerNeedsBothBits()
    {
        QFETCH(int, initial);
        QFETCH(Writes, writes);
        QFETCH(bool, on);

        EmulatedSpeakerPorts ports(static_cast<std::uint8_t>(initial));
        for (const auto &[port, value] : writes)
            ports.out(static_cast<std::uint16_t>(port), static_cast<std::uint8_t>(value));
        QCOMPARE(ports.speakerOn(), on);
    }

    void recordsEveryAccessInOrder()
    {
        EmulatedSpeakerPorts ports(0x30);
        QCOMPARE(ports.in(0x61), std::uint8_t{0x30});
        ports.out(0x61, 0x33);
        QCOMPARE(ports.in(0x61), std::uint8_t{0x33});
        // Nothing else answers.
        QCOMPARE(ports.in(0x42), std::uint8_t{0xFF});

        // The read of 42h is listed too, although no device answers it.
        const std::vector<Access> expected{
            {Access::Direction::In, 0x61, 0x30},
            {Access::Direction::Out, 0x61, 0x33},
            {Access::Direction::In, 0x61, 0x33},
            {Access::Direction::In, 0x42, 0xFF},
        };
        QVERIFY(ports.accesses() == expected);
        // Only the list is emptied. Port 61h keeps its 33h, so the speaker is still on afterwards.
        ports.clearAccesses();
        QVERIFY(ports.accesses().empty());
        QVERIFY(ports.speakerOn());
    }
};

QTEST_GUILESS_MAIN(TestEmulatedPorts)
#include "test_emulated_ports.moc"
