#pragma once

#include <QString>

// The part of a media player that playing a sound file needs: a file name,
// an open step that raises AppError when the file cannot be opened, and a
// play step that starts the sound and returns at once.
class IMediaPlayer {
public:
    virtual ~IMediaPlayer() = default;
    virtual void setFileName(const QString &path) = 0;
    virtual void open() = 0;
    virtual void play() = 0;
};
