#pragma once

#include <QObject>
#include <QString>

class MixerDevice;
struct _Mix_Music;

// Plays one sound file at a time through SDL2_mixer's music stream: wav,
// and what Debian's mixer decodes besides (ogg, flac, mp3).
//
// load() opens the file (closing an earlier one first); play() starts it from
// the beginning and returns at once. The loaded sound stays open after it has
// ended, until the next load(), close() or the player's end; the audio device
// itself is held only while the sound plays. A play() the mixer refuses is
// noted on the device as a sound that could not be heard.
class MixerMediaPlayer : public QObject {
    Q_OBJECT

public:
    explicit MixerMediaPlayer(MixerDevice &device, QObject *parent = nullptr);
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

    bool isOpen() const { return m_music != nullptr; }

private:
    void onMusicFinished();
    void releaseDevice();

    MixerDevice &m_device;
    QString m_fileName;
    _Mix_Music *m_music = nullptr;
    bool m_holdsDevice = false;
};
