#pragma once

#include "sound/IAlarmSound.h"

#include <memory>

class IEventPump;

// The program's alarm sound: tones through the shared audio device, the
// program's one sound-file player, and the system clock. Create one for the
// run, on the GUI thread, after the application object exists.
class AlarmSound : public IAlarmSound {
public:
    // events is what long waits process pending events with.
    explicit AlarmSound(IEventPump &events);
    ~AlarmSound() override;

    AlarmSound(const AlarmSound &) = delete;
    AlarmSound &operator=(const AlarmSound &) = delete;

    void playTone(std::uint16_t frequency, std::int32_t duration) override;
    void waitMilliseconds(std::int32_t ms) override;
    void playSoundFile(const QString &path) override;
    void sleep(std::uint32_t ms) override;
    bool takeSoundFailure() override;

private:
    struct Devices;
    std::unique_ptr<Devices> m_devices;
};
