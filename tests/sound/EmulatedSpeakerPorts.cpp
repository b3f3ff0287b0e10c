#include "EmulatedSpeakerPorts.h"

EmulatedSpeakerPorts::EmulatedSpeakerPorts(std::uint8_t speakerControl) : m_speakerControl(speakerControl) {}

std::uint8_t EmulatedSpeakerPorts::in(std::uint16_t port)
{
    // Nothing else is wired up: an unconnected port reads as all ones.
    const std::uint8_t value = port == kSpeakerControl ? m_speakerControl : 0xFF;
    m_accesses.push_back({Access::Direction::In, port, value});
    return value;
}

void EmulatedSpeakerPorts::out(std::uint16_t port, std::uint8_t value)
{
    m_accesses.push_back({Access::Direction::Out, port, value});
    switch (port) {
    case kSpeakerControl:
        m_speakerControl = value;
        break;
    case kTimerControl:
        writeControlWord(value);
        break;
    case kTimer2Data:
        writeTimer2(value);
        break;
    default:
        break;
    }
}

void EmulatedSpeakerPorts::writeControlWord(std::uint8_t value)
{
    const int channel = value >> 6;
    const auto mode = static_cast<AccessMode>((value >> 4) & 0x03);
    // Control words for channels 0 and 1, and latch commands, leave channel
    // 2's programming alone.
    if (channel != 2 || mode == AccessMode::Latch)
        return;
    m_accessMode = mode;
    m_expectHighByte = false;
}

void EmulatedSpeakerPorts::writeTimer2(std::uint8_t value)
{
    switch (m_accessMode) {
    case AccessMode::LowOnly:
        m_divisor = value;
        break;
    case AccessMode::HighOnly:
        m_divisor = static_cast<std::uint16_t>(value << 8);
        break;
    case AccessMode::LowThenHigh:
        // The new count takes effect once its high byte has arrived.
        if (m_expectHighByte)
            m_divisor = static_cast<std::uint16_t>(m_pendingLowByte | (value << 8));
        else
            m_pendingLowByte = value;
        m_expectHighByte = !m_expectHighByte;
        break;
    case AccessMode::Latch:
        break;
    }
}
