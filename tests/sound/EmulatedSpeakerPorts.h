#pragma once

#include "sound/IPortIo.h"

#include <cstdint>
#include <vector>

// The PC's speaker hardware as the port path sees it, emulated in memory:
// channel 2 of the interval timer (control port 43h, data port 42h) and the
// speaker control port 61h, whose bits 0 (timer 2 gate) and 1 (speaker data)
// together switch the speaker on. Every access is recorded in order. No real
// port is ever touched.
class EmulatedSpeakerPorts : public IPortIo {
public:
    static constexpr std::uint16_t kTimer2Data = 0x42;
    static constexpr std::uint16_t kTimerControl = 0x43;
    static constexpr std::uint16_t kSpeakerControl = 0x61;

    struct Access {
        enum class Direction { In, Out };
        Direction direction;
        std::uint16_t port;
        std::uint8_t value; // the value read or written
        bool operator==(const Access &) const = default;
    };

    // speakerControl is what port 61h holds at the start; the other bits of
    // that port are kept as they are by the speaker switching.
    explicit EmulatedSpeakerPorts(std::uint8_t speakerControl = 0x00);

    std::uint8_t in(std::uint16_t port) override;
    void out(std::uint16_t port, std::uint8_t value) override;

    // Both the timer gate and the speaker data bit are set.
    bool speakerOn() const { return (m_speakerControl & 0x03) == 0x03; }
    // Channel 2's reload value as last programmed (0 stands for 65536).
    std::uint16_t divisor() const { return m_divisor; }
    std::uint8_t speakerControl() const { return m_speakerControl; }

    const std::vector<Access> &accesses() const { return m_accesses; }
    void clearAccesses() { m_accesses.clear(); }

private:
    // How channel 2's data port takes a count (the control word's bits 5-4).
    enum class AccessMode { Latch = 0, LowOnly = 1, HighOnly = 2, LowThenHigh = 3 };

    void writeControlWord(std::uint8_t value);
    void writeTimer2(std::uint8_t value);

    std::uint8_t m_speakerControl;
    std::uint16_t m_divisor = 0;
    AccessMode m_accessMode = AccessMode::LowThenHigh;
    bool m_expectHighByte = false;
    std::uint8_t m_pendingLowByte = 0;
    std::vector<Access> m_accesses;
};
