#pragma once

#include "sound/IToneStream.h"

#include <QString>

// What the program needs from its audio library, as the sound module
// provides it. The module is loaded, not linked: the program reaches its
// classes only through these virtual calls. Errors come back as values:
// nothing is thrown across the module's boundary.
class ISoundBackend {
public:
    virtual ~ISoundBackend() = default;
    virtual IToneStream &tones() = 0;
    // Ends an earlier sound file, opens this one and starts playing it,
    // returning at once; the media layer's message when it cannot be opened,
    // else an empty text.
    virtual QString playSoundFile(const QString &path) = 0;
    // Whether a sound since the last call could not be heard.
    virtual bool takeFailure() = 0;
};

// The sound module's one exported function: a backend for the run, or none.
extern "C" {
using CreateSoundBackend = ISoundBackend *(*)();
}
#define ZIEHWART_SOUND_BACKEND_ENTRY "ziehwart_create_sound_backend"
