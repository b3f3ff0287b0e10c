#pragma once

#include "base/ProgramDir.h"
#include "base/SystemBootClock.h"
#include "sound/IAlarmSound.h"
#include "sound/SilentToneStream.h"
#include "sound/SoundModule.h"
#include "sound/ToneScheduler.h"

#include <QStringList>

class IAlarmWait;

// The program's alarm sound: tones in the rhythm of the audio stream and the
// program's one sound-file player, through the sound module, loaded when
// sound is first due. Create one for the run, on the GUI thread, after the
// application object exists. Without the module or an audio device the
// alarm keeps its rhythm in silence and says that it could not be heard.
class AlarmSound : public IAlarmSound {
public:
    // wait is what the alarm waits with while its tones sound.
    explicit AlarmSound(IAlarmWait &wait,
                        QStringList moduleLocations = SoundModule::locationsIn(programDir()));

    void prepare() override;
    bool playTone(std::uint16_t frequency, std::int32_t duration) override;
    bool waitMilliseconds(std::int32_t ms) override;
    bool finishTones() override;
    void playSoundFile(const QString &path) override;
    bool holdStill(std::uint32_t ms) override;
    bool takeSoundFailure() override;

private:
    // A series starts on the audio device; without one it keeps its scheduler
    // on the system's clock.
    void startSeriesIfNone();

    IAlarmWait &m_wait;
    SystemBootClock m_clock;
    SoundModule m_module;
    SilentToneStream m_silence{m_clock};
    ToneScheduler m_scheduler;
    bool m_unheard = false;
};
