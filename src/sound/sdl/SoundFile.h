#pragma once

#include <SDL_mixer.h>

#include <QByteArray>
#include <QString>

#include <chrono>

// A sound file, opened without waiting and decoded in a process of its own.
//
// Only a regular file is opened: a folder, a device, a pipe (FIFO) or a
// socket is refused before anything opens it (a FIFO without a writer would
// hold open() for good, and opening some devices does things). A file the
// decoders stream (WAV, Ogg, FLAC, MP3, told by its name's extension or its
// first bytes) may be large; one of any other kind is read whole by its
// decoder, and so is refused above a few megabytes, before the decoder
// sees it.
//
// The decoding runs zieh-sound-decode, so that a decoder that faults on a
// damaged file ends that process and never the program. It may take at most
// kTimeLimit and yields at most the first kMaxSeconds of the sound, in the
// device's format (MixerFormat). While it runs, events are delivered but no
// user input; a program that is told to end meanwhile ends it at once.
//
// Refusals are said in German, without a full stop (the error box adds one).
class SoundFile {
public:
    static constexpr qint64 kMaxStreamedBytes = qint64(256) * 1024 * 1024;
    static constexpr qint64 kMaxWholeBytes = qint64(8) * 1024 * 1024;
    static constexpr int kMaxSeconds = 180;
    static constexpr std::chrono::seconds kTimeLimit{10};

    struct Decoded {
        QByteArray samples; // empty when the file cannot be played
        QString error;      // why, in German; empty when the program is ending
    };

    explicit SoundFile(const QString &path);
    ~SoundFile();

    SoundFile(const SoundFile &) = delete;
    SoundFile &operator=(const SoundFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Why the file was refused; empty when it is open.
    const QString &error() const { return m_error; }

    // The sound of the open file, decoded by decoder (the path of
    // zieh-sound-decode) from the very file that was checked.
    Decoded decode(const QString &decoder) const;

private:
    QString open();

    QString m_path;
    int m_fd = -1;
    // The kind the name's extension gives, as the mixer itself guesses it
    // when it opens a file by its name; MUS_NONE lets it look at the content.
    Mix_MusicType m_type = MUS_NONE;
    QString m_error;
};
