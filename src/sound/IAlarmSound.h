#pragma once

#include <QString>

#include <cstdint>

// What the alarm and its test need to make themselves heard: tones and the
// pauses between them, a sound file, and the stillness after them.
class IAlarmSound {
public:
    virtual ~IAlarmSound() = default;
    // Sound is due soon: get ready, so that the first tone is not delayed.
    virtual void prepare() = 0;
    // Tones and the pauses after them, in the rhythm of the audio stream:
    // each returns about when its sound is over; during a tone no user input
    // is handled, during a pause of more than 1000 ms it is. Each returns
    // false when the program is ending meanwhile: the series is over then.
    // A duration below 0 sounds nothing.
    virtual bool playTone(std::uint16_t frequency, std::int32_t duration) = 0;
    virtual bool waitMilliseconds(std::int32_t ms) = 0;
    // Ends a series of tones once the last pause is over; false as above.
    virtual bool finishTones() = 0;
    // Starts playing the file in the background; raises AppError with the
    // media layer's message when the file cannot be opened.
    virtual void playSoundFile(const QString &path) = 0;
    // Holds still for ms milliseconds: no user input is handled meanwhile
    // (it is dropped), but a close of the window and the tray menu's Close
    // come through; a sound file keeps playing. False, and at once, when the
    // program is ending.
    virtual bool holdStill(std::uint32_t ms) = 0;
    // Whether a sound since the last call could not be heard (no audio
    // device, or the player refused to start).
    virtual bool takeSoundFailure() = 0;

    // The tone frequency a stored setting stands for: only its low 16 bits
    // count, so 65536 + 800 sounds at 800 Hz.
    static constexpr std::uint16_t toneFrequency(std::int32_t setting)
    {
        return static_cast<std::uint16_t>(static_cast<std::uint32_t>(setting) & 0xFFFFu);
    }
};
