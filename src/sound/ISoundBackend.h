#pragma once

#include <QString>

#include <cstdint>

class IClock;

// What the program needs from its audio library, as the sound module
// provides it: tones, one sound file at a time, and word of sounds that could
// not be heard. Errors come back as values: nothing is thrown across the
// module's boundary.
class ISoundBackend {
public:
    virtual ~ISoundBackend() = default;
    // A square wave of the given frequency; returns when it has sounded.
    virtual void beep(std::uint32_t frequency, std::uint32_t duration) = 0;
    // Closes an earlier sound file (ending it) and opens this one; the
    // media layer's message when it cannot be opened, else an empty text.
    virtual QString openSoundFile(const QString &path) = 0;
    // Starts the open sound file from its beginning and returns at once.
    virtual void playSoundFile() = 0;
    // Whether a sound since the last call could not be heard.
    virtual bool takeFailure() = 0;
};

// The sound module's one exported function: a backend for the run, or none.
// The clock is what a tone waits with when there is no audio device.
extern "C" {
using CreateSoundBackend = ISoundBackend *(*)(IClock *clock);
}
#define ZIEHWART_SOUND_BACKEND_ENTRY "ziehwart_create_sound_backend"
