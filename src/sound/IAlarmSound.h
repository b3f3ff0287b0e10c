#pragma once

#include <QString>

#include <cstdint>

// What the alarm needs to make itself heard: tones and the wait between them,
// a sound file, and a plain sleep. The main window is given one of these.
class IAlarmSound {
public:
    virtual ~IAlarmSound() = default;
    // Returns when the tone has sounded for its duration.
    virtual void PlayTone(std::uint16_t frequency, std::int32_t duration) = 0;
    // Returns after ms milliseconds; processes pending events while it waits
    // when ms exceeds 1000.
    virtual void WaitMilliseconds(std::int32_t ms) = 0;
    // Opens the file and starts playing it in the background; raises AppError
    // with the media layer's message when the file cannot be opened.
    virtual void PlaySoundFile(const QString &path) = 0;
    // Sleeps ms milliseconds without processing events; a sound file keeps playing.
    virtual void Sleep(std::uint32_t ms) = 0;
};
