#include "Bleeper.h"

#include <algorithm>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

bool queryIsWinNT()
{
#ifdef _WIN32
    // The version query with its 148-byte information structure.
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
#else
    // Linux and macOS have the tone service (SdlBeepService).
    return true;
#endif
}

} // namespace

bool IsWinNT()
{
    static const bool isWinNT = queryIsWinNT();
    return isWinNT;
}

Bleeper::Bleeper(bool isWinNT, IBeepService &beepService, IPortIo &ports, IClock &clock, IEventPump &events)
    : m_isWinNT(isWinNT), m_beepService(beepService), m_ports(ports), m_clock(clock), m_events(events)
{
}

void Bleeper::PlayTone(std::uint16_t frequency, std::int32_t duration)
{
    if (duration < -1)
        duration = 0;
    if (m_isWinNT) {
        // A tone of -1 would never end on the service path, where the device
        // is shared with the sound files; it plays nothing and returns at once.
        if (duration == -1)
            return;
        m_beepService.beep(frequency, static_cast<std::uint32_t>(duration));
        return;
    }
    PortTone(frequency, duration);
}

void Bleeper::PortTone(std::uint16_t frequency, std::int32_t duration)
{
    if (frequency < 20 || frequency > 5000)
        return;
    const auto divisor = static_cast<std::uint16_t>(kTimerClock / frequency);
    SpeakerOn(divisor);
    if (duration < 0)
        return;
    WaitMilliseconds(duration);
    SpeakerOff();
}

void Bleeper::SpeakerOn(std::uint16_t divisor)
{
    const std::uint8_t control = m_ports.in(kSpeakerControl);
    if ((control & kSpeakerBits) == 0) {
        m_ports.out(kSpeakerControl, static_cast<std::uint8_t>(control | kSpeakerBits));
        m_ports.out(kTimerControl, kTimer2SquareWave);
    }
    m_ports.out(kTimer2Data, static_cast<std::uint8_t>(divisor & 0xFF));
    m_ports.out(kTimer2Data, static_cast<std::uint8_t>(divisor >> 8));
}

void Bleeper::SpeakerOff()
{
    const std::uint8_t control = m_ports.in(kSpeakerControl);
    m_ports.out(kSpeakerControl, static_cast<std::uint8_t>(control & kSpeakerOffMask));
}

void Bleeper::WaitMilliseconds(std::int32_t ms)
{
    const bool processEvents = ms > 1000;
    const std::uint32_t start = m_clock.tickCount();
    for (;;) {
        if (processEvents)
            m_events.processMessages();
        const std::uint32_t now = m_clock.tickCount();
        // After a wrap of the counter the difference comes out one less than
        // the modular one; that is the counter's long-standing arithmetic.
        const std::uint32_t elapsed = now >= start ? now - start : now + (0xFFFFFFFFu - start);
        const auto passed = static_cast<std::int32_t>(elapsed);
        if (passed >= ms)
            return;
        // Sleep instead of spinning. While events are due, only a short slice,
        // so that they are served promptly; otherwise the time still missing.
        const auto missing = static_cast<std::uint32_t>(std::int64_t{ms} - passed);
        m_clock.sleep(processEvents ? std::min(missing, kEventSliceMs) : missing);
    }
}
