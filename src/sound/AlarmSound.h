#pragma once

#include "sound/IAlarmSound.h"
#include "sound/SoundModule.h"

#include <QStringList>

#include <memory>

class IAlarmWait;

// The program's alarm sound: tones in the rhythm of the audio stream and the
// program's one sound-file player, through the sound module, loaded when
// sound is first due. Create one for the run, on the GUI thread, after the
// application object exists. Without the module or an audio device the
// alarm keeps its rhythm in silence and says that it could not be heard.
class AlarmSound : public IAlarmSound {
public:
    // wait is what the alarm waits with while its tones sound.
    explicit AlarmSound(IAlarmWait &wait, QStringList moduleLocations = SoundModule::defaultLocations());
    ~AlarmSound() override;

    AlarmSound(const AlarmSound &) = delete;
    AlarmSound &operator=(const AlarmSound &) = delete;

    void prepare() override;
    bool playTone(std::uint16_t frequency, std::int32_t duration) override;
    bool waitMilliseconds(std::int32_t ms) override;
    bool finishTones() override;
    void playSoundFile(const QString &path) override;
    bool holdStill(std::uint32_t ms) override;
    bool takeSoundFailure() override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
