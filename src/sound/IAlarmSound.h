#pragma once

#include <QString>

#include <cstdint>

// What the alarm and its test need to make themselves heard: tones and the
// wait between them, a sound file, and a plain sleep.
class IAlarmSound {
public:
    virtual ~IAlarmSound() = default;
    // Sound may be due soon (a countdown started, a test is asked for): get
    // ready, so that the first tone is not delayed.
    virtual void prepare() = 0;
    // Returns when the tone has sounded for its duration.
    virtual void playTone(std::uint16_t frequency, std::int32_t duration) = 0;
    // Returns after ms milliseconds; processes pending events while it waits
    // when ms exceeds 1000.
    virtual void waitMilliseconds(std::int32_t ms) = 0;
    // Opens the file and starts playing it in the background; raises AppError
    // with the media layer's message when the file cannot be opened.
    virtual void playSoundFile(const QString &path) = 0;
    // Sleeps ms milliseconds without processing events; a sound file keeps playing.
    virtual void sleep(std::uint32_t ms) = 0;
    // Whether a sound since the last call could not be heard (no audio
    // device, or the player refused to start); asking resets it.
    virtual bool takeSoundFailure() = 0;

    // The tone frequency a stored setting stands for: only its low 16 bits
    // count, so 65536 + 800 sounds at 800 Hz.
    static constexpr std::uint16_t toneFrequency(std::int32_t setting)
    {
        return static_cast<std::uint16_t>(static_cast<std::uint32_t>(setting) & 0xFFFFu);
    }
};
