// zieh-sound-decode <music type> <most frames>: decodes one sound file, read
// from stdin, with the mixer's decoders into the audio device's format
// (MixerFormat), written raw to stdout; see SoundFile.
//
// No sound server is reached: the music plays into SDL's disk driver as fast
// as it is decoded, and what it mixes is copied out. Exit code 0 when the file
// was decoded (to its end, or up to the most frames), 2 with the mixer's
// message on stderr when it was refused.

#include "sound/sdl/MixerFormat.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::atomic<bool> musicOver{false};
std::atomic<bool> done{false};
long long framesLeft = 0;

bool writeAll(const std::uint8_t *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// On the audio thread, after the music of this buffer has been mixed.
void copyOut(void *, std::uint8_t *stream, int length)
{
    const bool lastBuffer = musicOver;
    // Nothing before the music has started.
    if (done || (!lastBuffer && !Mix_PlayingMusic()))
        return;
    long long frames = length / MixerFormat::kFrameBytes;
    if (frames > framesLeft)
        frames = framesLeft;
    framesLeft -= frames;
    if (!writeAll(stream, std::size_t(frames * MixerFormat::kFrameBytes)) || lastBuffer || framesLeft == 0)
        done = true;
}

// An ending process needs no tidying: each way out ends it at once.
[[noreturn]] void end(int code)
{
    std::fflush(stderr);
    _exit(code);
}

[[noreturn]] void refuse(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    end(2);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        refuse("usage: zieh-sound-decode <music type> <most frames>");
    const auto type = static_cast<Mix_MusicType>(std::atoi(argv[1]));
    if (type == MUS_CMD) // an outside player, which this is not for
        refuse("no such music type");
    framesLeft = std::atoll(argv[2]);

    // No bus either: SDL would ask one for its audio thread's priority, and
    // a bus that does not answer would hold the decoding.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0)
        refuse(SDL_GetError());
    if (Mix_OpenAudioDevice(MixerFormat::kSampleRate, AUDIO_S16SYS, MixerFormat::kChannels,
                            MixerFormat::kBufferFrames, nullptr, 0) != 0)
        refuse(Mix_GetError());
    SDL_RWops *input = SDL_RWFromFP(stdin, SDL_FALSE);
    if (!input)
        refuse(SDL_GetError());
    Mix_Music *music = Mix_LoadMUSType_RW(input, type, SDL_FALSE);
    if (music) {
        Mix_HookMusicFinished([] { musicOver = true; });
        Mix_SetPostMix(&copyOut, nullptr);
        if (Mix_PlayMusic(music, 0) == 0) {
            while (!done)
                SDL_Delay(1);
            end(0);
        }
    }
    // What the music stream does not take (voc, wav in ADPCM, an Ogg file it
    // cannot seek in) the sample loader may, decoded whole and converted to
    // the device's format.
    const std::string musicError = Mix_GetError();
    SDL_RWseek(input, 0, RW_SEEK_SET);
    Mix_Chunk *chunk = Mix_LoadWAV_RW(input, SDL_FALSE);
    if (!chunk)
        refuse(musicError.c_str());
    const auto bytes = std::min<long long>(chunk->alen, framesLeft * MixerFormat::kFrameBytes);
    end(writeAll(chunk->abuf, std::size_t(bytes)) ? 0 : 2);
}
