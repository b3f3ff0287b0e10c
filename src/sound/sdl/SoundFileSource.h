#pragma once

#include <SDL_mixer.h>

#include <QString>

// Opens a sound file for the decoders, and never waits doing so.
//
// Only a regular file is opened: a folder, a device, a pipe (FIFO) or a
// socket is refused before anything opens it (a FIFO without a writer would
// hold open() for good, and opening some devices does things). A file the
// decoders stream (WAV, Ogg, FLAC, MP3, told by its name's extension or its
// first bytes) may be large; one of any other kind is read whole by its
// decoder, and so is refused above a few megabytes, before the decoder
// sees it. A refusal is said in German, without a full stop of its own (the
// error box adds one), as are the decoder's.
class SoundFileSource {
public:
    static constexpr qint64 kMaxStreamedBytes = qint64(256) * 1024 * 1024;
    static constexpr qint64 kMaxWholeBytes = qint64(8) * 1024 * 1024;

    explicit SoundFileSource(const QString &path);
    // Closes the file unless it was taken.
    ~SoundFileSource();

    SoundFileSource(const SoundFileSource &) = delete;
    SoundFileSource &operator=(const SoundFileSource &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Why the file was refused; empty when it is open.
    const QString &error() const { return m_error; }
    // The kind the name's extension gives, as the mixer itself guesses it
    // when it opens a file by its name; MUS_NONE lets it look at the content.
    Mix_MusicType typeGuess() const { return m_type; }
    // The open file's descriptor, closed with this object.
    int descriptor() const { return m_fd; }

    // The message for a file that cannot be opened, with the reason.
    static QString cannotOpen(const QString &path, const QString &reason);

private:
    void open(const QString &path);

    int m_fd = -1;
    Mix_MusicType m_type = MUS_NONE;
    QString m_error;
};
