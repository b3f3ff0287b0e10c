#pragma once

#include <cstdint>

// Byte-wide port input and output, as the PC's interval timer and speaker
// ports need it. The program never reaches real hardware ports: an emulated
// device stands behind this.
class IPortIo {
public:
    virtual ~IPortIo() = default;
    virtual std::uint8_t in(std::uint16_t port) = 0;
    virtual void out(std::uint16_t port, std::uint8_t value) = 0;
};
