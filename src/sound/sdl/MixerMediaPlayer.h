#pragma once

#include "sound/sdl/SoundDecoder.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class MixerDevice;
struct Mix_Chunk;

// Plays one sound file at a time through SDL2_mixer: wav, and what Debian's
// mixer decodes besides (aiff, voc, ogg, flac, mp3, midi).
//
// load() decodes the file (closing an earlier one first) through
// SoundDecoder, in a process of its own; play() starts the decoded sound from
// the beginning and returns at once. The sound stays loaded after it has
// ended, until the next load(), close() or the player's end; the audio device
// itself is held only while the sound plays. A play() the mixer refuses is
// noted on the device as a sound that could not be heard.
class MixerMediaPlayer : public QObject {
    Q_OBJECT

public:
    // decoder: the path of zieh-sound-decode.
    MixerMediaPlayer(MixerDevice &device, const QString &decoder, QObject *parent = nullptr);
    // Ends a sound that still plays and frees it.
    ~MixerMediaPlayer() override;

    MixerMediaPlayer(const MixerMediaPlayer &) = delete;
    MixerMediaPlayer &operator=(const MixerMediaPlayer &) = delete;

    // A plain assignment; nothing is opened.
    void setFileName(const QString &path);
    const QString &fileName() const { return m_fileName; }

    // Closes an open sound, then loads fileName() (see SoundFileSource for
    // the files it refuses without waiting). An empty text, or a German
    // message (MediaErrors) when the file cannot be played or no audio device
    // can be opened.
    QString load();
    // Starts the open sound from its beginning and returns at once. Without
    // an open sound, or when the mixer refuses, nothing sounds.
    void play();
    // Ends the sound if it still plays and frees it.
    void close();

    bool isOpen() const { return !m_samples.isEmpty(); }

private:
    void onSoundFinished();
    void stopSound();
    void releaseDevice();

    MixerDevice &m_device;
    SoundDecoder m_decoder;
    QString m_fileName;
    QByteArray m_samples;
    // The chunk playing m_samples, and its channel; only while the device is
    // held.
    Mix_Chunk *m_chunk = nullptr;
    int m_channel = -1;
    bool m_holdsDevice = false;
};
