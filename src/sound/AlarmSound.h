#pragma once

#include "Bleeper.h"
#include "EmulatedSpeakerPorts.h"
#include "IAlarmSound.h"
#include "MixerDevice.h"
#include "MixerMediaPlayer.h"
#include "SdlBeepService.h"
#include "SystemClock.h"

// The program's alarm sound: tones through the shared audio device (or the
// emulated speaker ports where the system has no tone service), the program's
// one sound-file player, and the system clock. Create one for the run, on the
// GUI thread, after the application object exists.
class AlarmSound : public IAlarmSound {
public:
    // events is what long waits process pending events with, normally the
    // application object.
    explicit AlarmSound(IEventPump &events);
    ~AlarmSound() override;

    AlarmSound(const AlarmSound &) = delete;
    AlarmSound &operator=(const AlarmSound &) = delete;

    void PlayTone(std::uint16_t frequency, std::int32_t duration) override;
    void WaitMilliseconds(std::int32_t ms) override;
    void PlaySoundFile(const QString &path) override;
    void Sleep(std::uint32_t ms) override;

private:
    SystemClock m_clock;
    MixerDevice m_device;
    SdlBeepService m_beepService;
    EmulatedSpeakerPorts m_ports;
    MixerMediaPlayer m_player;
    Bleeper m_bleeper;
};
