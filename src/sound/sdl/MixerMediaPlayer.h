#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class MixerDevice;
struct Mix_Chunk;

// Plays one sound file at a time through SDL2_mixer: wav, and what Debian's
// mixer decodes besides (aiff, voc, ogg, flac, mp3, midi).
//
// The sound stays loaded after it has ended, until the next load(), close()
// or the player's end; the audio device is held only while the sound plays.
// A play() the mixer refuses is noted on the device as a sound that could not
// be heard.
class MixerMediaPlayer : public QObject {
    Q_OBJECT

public:
    // decoder: the path of zieh-sound-decode.
    MixerMediaPlayer(MixerDevice &device, const QString &decoder);
    ~MixerMediaPlayer() override;

    // Closes an open sound, then decodes the file (see SoundFile). An empty
    // text, or a German message when the file cannot be played or no audio
    // device can be opened.
    QString load(const QString &path);
    // Starts the open sound from its beginning and returns at once. Without
    // an open sound, or when the mixer refuses, nothing sounds.
    void play();
    // Ends the sound if it still plays and frees it.
    void close();

    bool isOpen() const { return !m_samples.isEmpty(); }

private:
    void onSoundFinished();
    // Ends the sound if it still plays and lets the device go.
    void stopSound();

    MixerDevice &m_device;
    QString m_decoder;
    QByteArray m_samples;
    // The chunk playing m_samples, and its channel: the device is held while
    // there is one.
    Mix_Chunk *m_chunk = nullptr;
    int m_channel = -1;
};
