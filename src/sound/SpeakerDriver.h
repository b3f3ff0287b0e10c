#pragma once

#include "base/IEventPump.h"
#include "sound/IClock.h"
#include "sound/IPortIo.h"
#include "sound/IToneService.h"

#include <cstdint>

// Whether the operating system offers the tone service (true), or tones must
// be made by programming the PC's timer and speaker ports (false, the old
// Windows family). Computed once for the run.
bool systemHasToneService();

// Loudspeaker tones of a given frequency and length, and a wait of a given
// number of milliseconds. Tones go through the tone service where the system
// has one; otherwise through the interval timer's channel 2 and the speaker
// control port. The speaker's on/off state lives in port 61h alone.
class SpeakerDriver {
public:
    SpeakerDriver(bool useToneService, IToneService &toneService, IPortIo &ports, IClock &clock,
                  IEventPump &events);

    // Sounds one tone and returns when it has sounded; duration in ms. A
    // duration below -1 counts as 0. On the port path -1 switches the speaker
    // on and returns at once, leaving it on until the end of a later tone.
    void playTone(std::uint16_t frequency, std::int32_t duration);

    // Returns once ms milliseconds have passed on the tick counter. Waits of
    // more than 1000 ms process pending events on every pass; shorter waits
    // process none. The thread sleeps while it waits.
    void waitMilliseconds(std::int32_t ms);

    static constexpr std::uint32_t kTimerClock = 1193181;
    static constexpr std::uint16_t kTimer2Data = 0x42;
    static constexpr std::uint16_t kTimerControl = 0x43;
    static constexpr std::uint16_t kSpeakerControl = 0x61;
    // Channel 2, low byte then high byte, mode 3 (square wave), binary count.
    static constexpr std::uint8_t kTimer2SquareWave = 0xB6;
    static constexpr std::uint8_t kSpeakerBits = 0x03;
    static constexpr std::uint8_t kSpeakerOffMask = 0xFC;
    // The longest sleep between two passes of a wait that processes events.
    static constexpr std::uint32_t kEventSliceMs = 5;

private:
    void portTone(std::uint16_t frequency, std::int32_t duration);
    void switchSpeakerOn(std::uint16_t divisor);
    void switchSpeakerOff();

    const bool m_useToneService;
    IToneService &m_toneService;
    IPortIo &m_ports;
    IClock &m_clock;
    IEventPump &m_events;
};
