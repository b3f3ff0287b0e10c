#include "sound/SpeakerDriver.h"

#include <algorithm>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

bool querySystemHasToneService()
{
#ifdef _WIN32
    // The version query with its 148-byte information structure.
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
#else
    // Linux and macOS have the tone service (SdlToneService).
    return true;
#endif
}

} // namespace

bool systemHasToneService()
{
    static const bool hasService = querySystemHasToneService();
    return hasService;
}

SpeakerDriver::SpeakerDriver(bool useToneService, IToneService &toneService, IPortIo &ports, IClock &clock,
                             IEventPump &events)
    : m_useToneService(useToneService), m_toneService(toneService), m_ports(ports), m_clock(clock),
      m_events(events)
{
}

void SpeakerDriver::playTone(std::uint16_t frequency, std::int32_t duration)
{
    if (duration < -1)
        duration = 0;
    if (m_useToneService) {
        // A tone of -1 would never end on the service path, where the device
        // is shared with the sound files; it plays nothing and returns at once.
        if (duration == -1)
            return;
        m_toneService.beep(frequency, static_cast<std::uint32_t>(duration));
        return;
    }
    portTone(frequency, duration);
}

void SpeakerDriver::portTone(std::uint16_t frequency, std::int32_t duration)
{
    if (frequency < 20 || frequency > 5000)
        return;
    const auto divisor = static_cast<std::uint16_t>(kTimerClock / frequency);
    switchSpeakerOn(divisor);
    if (duration < 0)
        return;
    waitMilliseconds(duration);
    switchSpeakerOff();
}

void SpeakerDriver::switchSpeakerOn(std::uint16_t divisor)
{
    const std::uint8_t control = m_ports.in(kSpeakerControl);
    if ((control & kSpeakerBits) == 0) {
        m_ports.out(kSpeakerControl, static_cast<std::uint8_t>(control | kSpeakerBits));
        m_ports.out(kTimerControl, kTimer2SquareWave);
    }
    m_ports.out(kTimer2Data, static_cast<std::uint8_t>(divisor & 0xFF));
    m_ports.out(kTimer2Data, static_cast<std::uint8_t>(divisor >> 8));
}

void SpeakerDriver::switchSpeakerOff()
{
    const std::uint8_t control = m_ports.in(kSpeakerControl);
    m_ports.out(kSpeakerControl, static_cast<std::uint8_t>(control & kSpeakerOffMask));
}

void SpeakerDriver::waitMilliseconds(std::int32_t ms)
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
