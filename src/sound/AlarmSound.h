#pragma once

#include "sound/IAlarmSound.h"
#include "sound/SoundModule.h"

#include <QStringList>

#include <memory>

class IEventPump;

// The program's alarm sound: tones and the program's one sound-file player
// through the sound module, loaded the first time sound may be due. Create
// one for the run, on the GUI thread, after the application object exists.
// Without the module the alarm keeps its timing in silence and says that it
// could not be heard.
class AlarmSound : public IAlarmSound {
public:
    // events is what long waits process pending events with.
    explicit AlarmSound(IEventPump &events, QStringList moduleLocations = SoundModule::defaultLocations());
    ~AlarmSound() override;

    AlarmSound(const AlarmSound &) = delete;
    AlarmSound &operator=(const AlarmSound &) = delete;

    void prepare() override;
    void playTone(std::uint16_t frequency, std::int32_t duration) override;
    void waitMilliseconds(std::int32_t ms) override;
    void playSoundFile(const QString &path) override;
    void sleep(std::uint32_t ms) override;
    bool takeSoundFailure() override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
